/*
 * Writes the install log through a Win32 file handle, converting each UTF-8 line to the ANSI code
 * page unless the package is UTF-8. Fail turns every failed create, write or close into
 * EInOutError.
 */
#include "install/run/InstallLog.h"

#include <windows.h>

#include <string>

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8Wide.h"
#include "platform/system/LastErrorText.h"

namespace ss {

namespace {

// Names the log and the system's reason for the calling thread's last error.
[[noreturn]] void Fail(const char* format, const std::string& path) {
    // Taken first, before building the message, since later calls may change the thread's last
    // error.
    const DWORD code = GetLastError();
    std::string reason = LastErrorText(code);
    if (reason.empty()) reason = "I/O error " + std::to_string(code);
    throw EInOutError(FormatStr(format, {path, reason}));
}

} // namespace

InstallLog::InstallLog(const std::string& path, PackageEncoding encoding)
    : path_(path), encoding_(encoding),
      file_(CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (!file_) Fail("Cannot create the install log %s: %s", path);
    // The UTF-8 byte order mark, written raw so it goes out untranslated and ahead of every line.
    if (encoding_ == PackageEncoding::Utf8) Write("\xEF\xBB\xBF");
}

InstallLog::~InstallLog() = default;

void InstallLog::WriteLine(const std::string& line) {
    Write((encoding_ == PackageEncoding::Utf8 ? line : AnsiFromUtf8(line)) + "\r\n");
}

void InstallLog::Write(const std::string& text) {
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
    // The handle is released before closing, so a second Close returns at once and the destructor
    // never closes it again, even when CloseHandle fails.
    if (!CloseHandle(file_.release())) Fail("Cannot close the install log %s: %s", path_);
}

} // namespace ss
