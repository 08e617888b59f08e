/*
 * Maps an --arch value to the file name of the kit's stub and looks for that file in the folder of
 * the running mkpackage, reporting through `missing` where it looked when it is absent.
 */
#include "tools/mkpackage/KitStub.h"

#include <filesystem>

#include "tools/mkpackage/HostSystem.h"
#include "platform/core/Utf8Path.h"

namespace ss::mkpackage {

std::optional<std::string> KitStubName(const std::string& arch) {
    // Only the exact, case-sensitive "x64" and "x86" have stubs.
    if (arch == "x64" || arch == "x86") return "Install-" + arch + ".exe";
    return std::nullopt;
}

std::optional<std::string> FindKitStub(const std::string& name, std::string& missing) {
    const std::optional<std::string> folder = ExecutableFolder();
    if (!folder) {
        missing = "the folder of mkpackage is unknown";
        return std::nullopt;
    }
    const std::string path = Utf8OfPath(PathFromUtf8(*folder) / PathFromUtf8(name));
    std::error_code error;
    // The error_code overload makes a failed check count as absent instead of throwing.
    if (std::filesystem::is_regular_file(PathFromUtf8(path), error)) return path;
    missing = "there is no " + path;
    return std::nullopt;
}

} // namespace ss::mkpackage
