#pragma once
// The recorder program (tests/win/globe/RundllRecorder.cpp) in place of the system directory's
// rundll32.exe, where the screensaver hand-over starts it; the original is put back afterwards. Wine
// prefers its built-in programs to files in the system directory; its load-order setting makes it take
// the file. The recorder writes where it was started from, its arguments and its show command to the
// file named by SS_RUNDLL_RECORD, in the environment of whoever starts it.
#include <windows.h>

#include <fstream>
#include <optional>
#include <string>

#include "globe/UnitGlobe.h"

namespace ss::test {

// A Linux path of the build as Wine sees it.
inline std::string WinePath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}

class RundllStandIn {
public:
    // `recorder`: the recorder program; `record`: the file it is to write.
    RundllStandIn(const std::string& recorder, std::string record)
        : system_(GetSystemDir() + "\\rundll32.exe"), backup_(record + ".original"),
          record_(std::move(record)) {
        CopyFileA(system_.c_str(), backup_.c_str(), FALSE);
        CopyFileA(recorder.c_str(), system_.c_str(), FALSE);
        RegSetKeyValueA(HKEY_CURRENT_USER, kOverrides, "rundll32.exe", REG_SZ, "native", 7);
        DeleteFileA(record_.c_str());
    }
    ~RundllStandIn() {
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kOverrides, "rundll32.exe");
        CopyFileA(backup_.c_str(), system_.c_str(), FALSE);
        DeleteFileA(backup_.c_str());
        DeleteFileA(record_.c_str());
    }
    RundllStandIn(const RundllStandIn&) = delete;
    RundllStandIn& operator=(const RundllStandIn&) = delete;

    const std::string& Record() const { return record_; }

    // The arguments of the recorded start, waiting for it at most `waitMs`; nothing when there was none.
    std::optional<std::string> Arguments(int waitMs) const {
        for (int waited = 0;
             waited < waitMs && GetFileAttributesA(record_.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 50)
            Sleep(50);
        std::ifstream in(record_);
        std::string program, arguments;
        if (!std::getline(in, program) || !std::getline(in, arguments)) return std::nullopt;
        return arguments;
    }

private:
    static constexpr const char* kOverrides = "Software\\Wine\\DllOverrides";
    std::string system_, backup_, record_;
};

} // namespace ss::test
