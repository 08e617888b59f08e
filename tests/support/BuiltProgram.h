#pragma once
// Finds a program of the build from a test program, wherever the build folder is.
#include <windows.h>

#include <string>

namespace testsupport {

// The full path of a program given relative to this test program's folder.
inline std::string BuiltProgramPath(const std::string& relativePath) {
    char module[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string path(module);
    path = path.substr(0, path.find_last_of('\\') + 1) + relativePath;
    char full[MAX_PATH] = "";
    GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return full;
}

} // namespace testsupport
