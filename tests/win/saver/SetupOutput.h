#pragma once
// What the setup program leaves for the saver's uninstaller: its uninstall entry and its install log.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/system/Handles.h"

// The uninstall entry as the setup program writes it.
inline void WriteUninstallEntry(const std::string& keyPath, const std::string& uninstallString) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const ss::UniqueKey owner(key);
    RegSetValueExA(key, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(uninstallString.c_str()),
                   static_cast<DWORD>(uninstallString.size() + 1));
}

// The install log's text: one line per path, CRLF.
inline std::string LogText(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}
