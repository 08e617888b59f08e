/*
 * Gives each test its own folder under the temporary directory, named from the caller's word and
 * the process id. The folder is emptied when built and removed with its contents on destruction.
 * The free functions beside it write files, test for files and machine registry keys, and write
 * the uninstall entry the way the setup program does.
 */
#pragma once
// A fresh folder under the temporary directory for one test, removed with everything in it afterwards,
// and the small file and registry checks the saver's tests share.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>


class TestFolder {
public:
    explicit TestFolder(const std::string& name) {
        char temp[MAX_PATH] = "";
        char full[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temp);
        GetFullPathNameA(temp, MAX_PATH, full, nullptr);
        // GetTempPathA returns a path ending in a backslash, so the name is appended directly. The
        // process id keeps separate test processes apart, and the remove_all that follows clears
        // anything an earlier run left behind.
        path_ = std::string(full) + "ss_saver_" + name + "_" + std::to_string(GetCurrentProcessId());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        // The error_code overload reports failure instead of throwing, so a file still held open
        // leaves the folder behind rather than throwing from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Joins the folder path, a backslash and the name. A name with its own backslashes passes
    // through unchanged.
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// Creates missing parent folders first. Binary mode writes the text byte for byte, so CRLF stays
// CRLF.
inline void WriteTextFile(const std::string& path, const std::string& text = "x") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// unique_ptr calls this only for a non-null key.
struct RegKeyCloser {
    void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using RegKey = std::unique_ptr<HKEY__, RegKeyCloser>;

inline bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline bool MachineKeyExists(const std::string& path) {
    HKEY key = nullptr;
    const bool found = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
    RegKey owner(key);
    return found;
}

// The uninstall entry as the setup program writes it.
inline void WriteUninstallEntry(const std::string& keyPath, const std::string& uninstallString) {
    HKEY key = nullptr;
    // ASSERT_EQ returns from this void function on failure, so no value is written under a key
    // that was not created.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegKey owner(key);
    // The size counts the terminating null, as REG_SZ data expects.
    RegSetValueExA(key, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(uninstallString.c_str()),
                   static_cast<DWORD>(uninstallString.size() + 1));
}

// The install log's text: one line per path, CRLF.
inline std::string LogText(std::initializer_list<std::string> lines) {
    std::string text;
    // Every line, the last included, ends in CRLF. An empty list gives an empty string.
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
