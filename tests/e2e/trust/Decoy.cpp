// A stand-in for a system DLL, planted beside a setup program by the decoy test. Loaded, it leaves a file
// named after itself in the folder that SS_DECOY_MARKS names, and does nothing else: "version.dll.static"
// when it was loaded to resolve imports at process start, "version.dll.dynamic" when loaded later.
#include <windows.h>

#include <string>

#include "platform/system/Handles.h"

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    char folder[MAX_PATH];
    char path[MAX_PATH];
    const DWORD folderLength = GetEnvironmentVariableA("SS_DECOY_MARKS", folder, MAX_PATH);
    const DWORD pathLength = GetModuleFileNameA(module, path, MAX_PATH);
    if (folderLength == 0 || folderLength >= MAX_PATH || pathLength == 0 || pathLength >= MAX_PATH)
        return TRUE;
    const std::string file(path, pathLength);
    // The loader passes a non-null `reserved` for the static loads of process start.
    const std::string mark = std::string(folder) + "\\" + file.substr(file.find_last_of('\\') + 1) +
                             (reserved ? ".static" : ".dynamic");
    // The file's name is the mark: it is made and closed again.
    const ss::UniqueFile made(
        CreateFileA(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    return TRUE;
}
