#pragma once
// A program started by the driver. It is ended by force when its owner lets go of it while it still
// runs, so that a failed test never leaves a stray setup program behind.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/Handles.h"

namespace ss::drive {

struct LaunchOptions {
    std::string arguments;                                        // appended to the quoted program path
    std::vector<std::pair<std::string, std::string>> environment; // overrides of the driver's own
};

class Process {
public:
    // CreateProcess, no shell. Raises DriverError when the program cannot be started.
    static Process Start(const std::string& program, const LaunchOptions& options = {});

    Process(Process&&) = default;
    Process& operator=(Process&&) = default;
    ~Process();

    DWORD Id() const { return id_; }
    bool Running() const;
    // The exit code, or nothing when the program still runs after `timeout`.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout) const;
    void Kill();

private:
    Process(UniqueHandle handle, DWORD id) : handle_(std::move(handle)), id_(id) {}

    UniqueHandle handle_;
    DWORD id_ = 0;
};

} // namespace ss::drive
