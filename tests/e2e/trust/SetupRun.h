#pragma once
// Runs a program under test as a user who declines everything: each window it shows is closed with the
// close box (for the start question that is "not Yes", for an error box its only answer) until it ends.
#include <windows.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Files.h"

namespace ss::test {

struct RunResult {
    DWORD exitCode = 0;
    bool timedOut = false;            // killed after the timeout
    std::vector<std::string> windows; // captions of the windows closed, first sighting first
    FolderListing documents; // what the program kept in its temporary folder when its first window came
};

// `tempDir` becomes the program's TMP and TEMP; `environment` adds further variables for it alone.
RunResult RunDeclining(const std::string& program, const std::string& tempDir,
                       std::vector<std::pair<std::string, std::string>> environment = {},
                       std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace ss::test
