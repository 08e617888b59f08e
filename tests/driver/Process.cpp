#include "tests/driver/Process.h"

#include <algorithm>
#include <cctype>

#include "tests/driver/DriverError.h"

namespace ss::drive {
namespace {

constexpr UINT kKilledExitCode = 0xDEAD;

bool SameName(const std::string& entry, const std::string& name) {
    if (entry.size() <= name.size() || entry[name.size()] != '=') return false;
    return std::equal(name.begin(), name.end(), entry.begin(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

// The driver's environment with the overrides applied, as a block for CreateProcess.
std::string EnvironmentBlock(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> entries;
    if (char* strings = GetEnvironmentStringsA()) {
        for (const char* entry = strings; *entry; entry += entries.back().size() + 1)
            entries.emplace_back(entry);
        FreeEnvironmentStringsA(strings);
    }
    for (const auto& [name, value] : overrides) {
        std::erase_if(entries, [&](const std::string& entry) { return SameName(entry, name); });
        entries.push_back(name + "=" + value);
    }
    std::string block;
    for (const std::string& entry : entries) block.append(entry).push_back('\0');
    block.push_back('\0');
    return block;
}

} // namespace

Process Process::Start(const std::string& program, const LaunchOptions& options) {
    std::string commandLine = "\"" + program + "\"";
    if (!options.arguments.empty()) commandLine += " " + options.arguments;
    std::string environment;
    if (!options.environment.empty()) environment = EnvironmentBlock(options.environment);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // On a loaded machine Wine now and then fails to start a program with an internal error and starts it
    // a moment later; any other failure is the program's.
    for (int attempt = 1;; ++attempt, Sleep(200)) {
        if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                           environment.empty() ? nullptr : environment.data(), nullptr, &startup, &info))
            break;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 3)
            throw DriverError("cannot start " + program + " (error " + std::to_string(error) + ")");
    }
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
    if (WaitForSingleObject(handle_.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(handle_.get(), &code);
    return code;
}

void Process::Kill() {
    if (!Running()) return;
    TerminateProcess(handle_.get(), kKilledExitCode);
    WaitForSingleObject(handle_.get(), 5000);
}

} // namespace ss::drive
