/*
 * Owns one per-test directory whose name is built from a test name and the process ID, so that
 * parallel test processes get different folders. The constructor clears and recreates it, and the
 * destructor removes it. operator/ and WriteFile build paths and files inside it.
 */
#pragma once
// A fresh folder under the temporary directory for one test, removed with everything in it afterwards.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "globe/UnitGlobe.h"

class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name)
        : path_(ss::GetTempDir() + "\\ss_globe_" + name + "_" + std::to_string(GetCurrentProcessId())) {
        // Removing first clears whatever an earlier run with the same name and process ID left
        // behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directory(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Joins with a single backslash and does no checks, e.g. folder / "a.txt" gives
    // "<path>\a.txt".
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

    void WriteFile(const std::string& name, const std::string& content = "x") const {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete once this returns.
        std::ofstream(*this / name, std::ios::binary) << content;
    }

  private:
    std::string path_;
};
