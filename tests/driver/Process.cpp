/*
 * Starts a program with CreateProcessW and keeps its process handle, through which the caller
 * polls, waits for or kills it. The options add arguments after the quoted path. When given,
 * environment overrides are merged into a copy of the driver's own environment. The destructor
 * kills a program that still runs.
 */
#include "tests/driver/Process.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Utf8Wide.h"
#include "tests/driver/DriverError.h"

namespace ss::drive {
namespace {

// The exit code a killed program reports, so WaitForExit after Kill returns it.
constexpr UINT kKilledExitCode = 0xDEAD;

bool SameName(const std::string& entry, const std::string& name) {
    // Names compare case-insensitively: "path=x" matches the name PATH. The '=' check keeps
    // "PATHEXT=y" from matching it.
    if (entry.size() <= name.size() || entry[name.size()] != '=') return false;
    return std::equal(name.begin(), name.end(), entry.begin(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

// The driver's environment with the overrides applied, as a block for CreateProcess (UTF-16).
std::wstring EnvironmentBlock(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> entries;
    if (wchar_t* strings = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1)
            entries.push_back(Utf8FromWide(entry));
        FreeEnvironmentStringsW(strings);
    }
    for (const auto& [name, value] : overrides) {
        // An override removes every entry of the same name and is appended last, so a name given
        // twice ends with its last value.
        std::erase_if(entries, [&](const std::string& entry) { return SameName(entry, name); });
        entries.push_back(name + "=" + value);
    }
    std::wstring block;
    for (const std::string& entry : entries) block.append(ToWide(entry)).push_back(L'\0');
    // The block ends with an empty string, so two NULs follow the last entry.
    block.push_back(L'\0');
    return block;
}

} // namespace

Process Process::Start(const std::string& program, const LaunchOptions& options) {
    // The path is quoted so that a path with spaces stays one argument. CreateProcessW may write
    // into the command line, hence a writable string.
    std::wstring commandLine = ToWide("\"" + program + "\"");
    if (!options.arguments.empty()) commandLine += ToWide(" " + options.arguments);
    std::wstring environment;
    if (!options.environment.empty()) environment = EnvironmentBlock(options.environment);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // On a loaded machine Wine now and then fails to start a program with an internal error and starts it
    // a moment later; any other failure is the program's.
    for (int attempt = 1;; ++attempt, Sleep(200)) {
        if (CreateProcessW(ToWide(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                           CREATE_UNICODE_ENVIRONMENT, environment.empty() ? nullptr : environment.data(),
                           nullptr, &startup, &info))
            break;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 3)
            throw DriverError("cannot start " + program + " (error " + std::to_string(error) + ")");
    }
    // Both handles are wrapped so that both get closed; only the process handle is kept.
    UniqueHandle process(info.hProcess), thread(info.hThread);
    return Process(std::move(process), info.dwProcessId);
}

Process::~Process() {
    if (handle_) Kill();
}

bool Process::Running() const {
    return WaitForSingleObject(handle_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::WaitForExit(std::chrono::milliseconds timeout) const {
    // A wait that fails also reads as still running.
    if (WaitForSingleObject(handle_.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(handle_.get(), &code);
    return code;
}

void Process::Kill() {
    if (!Running()) return;
    TerminateProcess(handle_.get(), kKilledExitCode);
    // Termination is asynchronous. The bounded wait lets the exit code be read afterwards.
    WaitForSingleObject(handle_.get(), 5000);
}

} // namespace ss::drive
