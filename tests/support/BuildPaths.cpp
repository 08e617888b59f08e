/*
 * Turns build paths into paths that a Windows program can use.
 */
#include "tests/support/BuildPaths.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>

namespace ss::test {

std::string WindowsPathOf(std::string_view unixPath) {
    // "/tmp/a.exe" becomes "Z:\tmp\a.exe".
    std::string path = "Z:" + std::string(unixPath);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string BesideThisProgram(const std::string& name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return (std::filesystem::path(path).parent_path() / name).string();
}

std::string BuiltProgramPath(const std::string& relativePath) {
    char full[MAX_PATH] = "";
    // Resolves "..\" parts of the relative path; if this fails, the result stays "".
    GetFullPathNameA(BesideThisProgram(relativePath).c_str(), MAX_PATH, full, nullptr);
    return full;
}

} // namespace ss::test
