/*
 * Checks a planned output path against the file system and the inputs: first the kind of file
 * already there, then whether it is the same file as any input, giving the first reason found or
 * an empty string.
 */
#include "tools/mkpackage/OutputTarget.h"

#include <filesystem>
#include <optional>

#include "tools/mkpackage/FileIdentity.h"
#include "platform/core/Utf8Path.h"

namespace ss {

namespace fs = std::filesystem;

std::string OutputProblem(const std::string& output, const std::vector<std::string>& inputs) {
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(output), error);
    if (!fs::exists(status)) return {};
    if (fs::is_directory(status)) return "the output '" + output + "' is a folder";
    if (!fs::is_regular_file(status)) {
        return "the output '" + output + "' exists and is not a regular file (a device or the like)";
    }
    const std::optional<FileIdentity> target = IdentifyFile(output);
    // An output whose identity cannot be found is allowed without comparing it to the inputs.
    if (!target) return {};
    for (const std::string& input : inputs) {
        if (IdentifyFile(input) == target) {
            return "the output '" + output + "' is the input '" + input + "': it would be destroyed";
        }
    }
    return {};
}

} // namespace ss
