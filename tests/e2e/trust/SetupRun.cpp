/*
 * Runs a program with its own temporary folder, polling every 100 ms until it exits or the
 * deadline passes, recording each window's caption and asking every window to close.
 */
#include "tests/e2e/trust/SetupRun.h"

#include <algorithm>

#include "tests/driver/Process.h"
#include "tests/driver/WindowQuery.h"
#include "tests/support/WindowText.h"

namespace ss::test {

RunResult RunDeclining(const std::string& program, const std::string& tempDir,
                       std::vector<std::pair<std::string, std::string>> environment,
                       std::chrono::milliseconds timeout) {
    environment.push_back({"TMP", tempDir});
    environment.push_back({"TEMP", tempDir});
    drive::Process process = drive::Process::Start(program, {{}, environment});

    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (const auto code = process.WaitForExit(std::chrono::milliseconds(100))) {
            result.exitCode = *code;
            return result;
        }
        // Past the deadline the process is killed; exitCode stays 0 and only timedOut tells it
        // apart.
        if (std::chrono::steady_clock::now() > deadline) {
            process.Kill();
            result.timedOut = true;
            return result;
        }
        const std::vector<HWND> windows = drive::VisibleTopLevelWindows(process.Id());
        // `result.windows` is empty only until the first poll that sees a window, so the documents
        // are taken once, at that moment.
        if (!windows.empty() && result.windows.empty()) result.documents = SetupDocuments(tempDir);
        for (HWND window : windows) {
            const std::string caption = WindowText(window);
            if (std::find(result.windows.begin(), result.windows.end(), caption) == result.windows.end())
                result.windows.push_back(caption);
            // Posted again on every poll while the window stays visible; captions are stored once,
            // so repeats are not recorded twice.
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
    }
}

} // namespace ss::test
