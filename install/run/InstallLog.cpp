#include "install/run/InstallLog.h"

#include <windows.h>

#include <array>
#include <string>

#include "platform/core/Exception.h"
#include "platform/core/Format.h"

namespace ss {

namespace {

// The system's text for the calling thread's last error, without its closing blanks and full stop.
std::string LastErrorText() {
    const DWORD code = GetLastError();
    std::array<char, 512> text{};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        code, 0, text.data(), text.size(), nullptr);
    std::string reason(text.data(), length);
    reason.erase(reason.find_last_not_of(" \t\r\n.") + 1);
    if (!reason.empty()) return reason;
    return "I/O error " + std::to_string(code);
}

[[noreturn]] void Fail(const char* format, const std::string& path) {
    const std::string reason = LastErrorText();
    throw EInOutError(FormatStr(format, {path, reason}));
}

} // namespace

InstallLog::InstallLog(const std::string& path)
    : path_(path), file_(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (!file_) Fail("Cannot create the install log %s: %s", path);
}

InstallLog::~InstallLog() = default;

void InstallLog::WriteLine(const std::string& line) {
    const std::string text = line + "\r\n";
    DWORD written = 0;
    if (!WriteFile(file_.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
        Fail("Cannot write the install log %s: %s", path_);
    }
    if (written != text.size()) {
        // A short write that reports success leaves no error code of its own.
        SetLastError(ERROR_DISK_FULL);
        Fail("Cannot write the install log %s: %s", path_);
    }
}

void InstallLog::Close() {
    if (!file_) return;
    if (!CloseHandle(file_.release())) Fail("Cannot close the install log %s: %s", path_);
}

} // namespace ss
