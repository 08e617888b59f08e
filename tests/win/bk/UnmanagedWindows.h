#pragma once
// Under Xvfb there is no window manager, and Wine's managed windows then misbehave: a window shown
// maximised straight from hidden springs back to its restored size when the X server's late reply
// arrives, and destroying a window waits about a second for a manager that never answers. Telling
// Wine not to hand one program's windows to a window manager avoids both. Wine reads the setting
// when the program makes its first window; outside Wine the key means nothing.
#include <windows.h>

#include <string>

namespace ss::test {

inline void UseUnmanagedWindows(const std::string& exeName) {
    const std::string key = "Software\\Wine\\AppDefaults\\" + exeName + "\\X11 Driver";
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(handle, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
    RegCloseKey(handle);
}

// The running program's file name, for UseUnmanagedWindows before its first window.
inline std::string OwnExeName() {
    char path[MAX_PATH]{};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string full(path);
    return full.substr(full.find_last_of('\\') + 1);
}

} // namespace ss::test
