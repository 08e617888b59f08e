/*
 * Runs a made setup program in a scratch folder of its own. The constructor makes the folders and
 * the program, Start launches it through the driver with TMP and TEMP aimed at the run's temp
 * folder, and Steps and Showed work on what the driver has seen. RunDeclining starts a process
 * without the driver and closes each window it shows until the process exits or the timeout
 * passes.
 */
#include "tests/support/SetupRun.h"

#include <algorithm>

#include "tests/driver/DriverError.h"
#include "tests/driver/Process.h"
#include "tests/driver/Script.h"
#include "tests/driver/WindowQuery.h"
#include "tests/support/WindowText.h"

namespace ss::e2e {

namespace {

// Appended after the caller's variables, both naming the same folder.
Environment WithTemp(Environment environment, const std::string& tempDir) {
    environment.push_back({"TMP", tempDir});
    environment.push_back({"TEMP", tempDir});
    return environment;
}

} // namespace

SetupRun::SetupRun(const std::string& label, const SetupBuilder& setup, std::chrono::milliseconds timeout,
                   RunFolders folders)
    : scratch_(label), folders_(std::move(folders)), driver_(timeout) {
    // The program folder is made only when one is named, and the temp folder always; both come
    // before MakeSetupProgram writes into the program's folder.
    if (!folders_.program.empty()) test::FillFolder(scratch_.Path(), {{folders_.program + "\\", ""}});
    test::FillFolder(scratch_.Path(), {{folders_.temp + "\\", ""}});
    MakeSetupProgram(Program(), setup);
}

std::string SetupRun::Program() const {
    return folders_.program.empty() ? scratch_ / kProgramName
                                    : scratch_ / (folders_.program + "\\" + kProgramName);
}

std::string SetupRun::Temp() const {
    return scratch_ / folders_.temp;
}

void SetupRun::RecordHandOver(const std::string& recorder) {
    rundll_.emplace(recorder, scratch_ / "rundll.txt");
}

void SetupRun::Start(Environment environment) {
    // The recorder reaches the program only through this variable, so RecordHandOver has to come
    // before Start.
    if (rundll_) environment.push_back({"SS_RUNDLL_RECORD", rundll_->Record()});
    driver_.Start(Program(), {{}, WithTemp(std::move(environment), Temp())});
}

bool SetupRun::Steps(const std::vector<std::string>& lines) {
    try {
        // Errors from parsing or running the steps end up in the log instead of leaving this
        // method, so the caller only sees false.
        return drive::RunSteps(driver_, drive::ParseSteps(lines), log_);
    } catch (const drive::DriverError& error) {
        log_ << "  FAILED: " << error.what() << "\n";
        return false;
    }
}

bool SetupRun::Showed(const std::string& caption) const {
    return std::ranges::find(driver_.SeenWindows(), caption) != driver_.SeenWindows().end();
}

DecliningResult RunDeclining(const std::string& program, const std::string& tempDir, Environment environment,
                             std::chrono::milliseconds timeout) {
    drive::Process process = drive::Process::Start(program, {{}, WithTemp(std::move(environment), tempDir)});

    DecliningResult result;
    // Each pass waits up to 100 ms for the exit, so the deadline is checked about that often.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (const auto code = process.WaitForExit(std::chrono::milliseconds(100))) {
            result.exitCode = *code;
            return result;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            process.Kill();
            result.timedOut = true;
            return result;
        }
        const std::vector<HWND> windows = drive::VisibleTopLevelWindows(process.Id());
        // The temp folder is listed once, on the first pass that finds a visible window, while
        // result.windows is still empty.
        if (!windows.empty() && result.windows.empty()) result.documents = test::SetupDocuments(tempDir);
        for (HWND window : windows) {
            const std::string caption = test::WindowText(window);
            if (std::ranges::find(result.windows, caption) == result.windows.end())
                result.windows.push_back(caption);
            // Posted rather than sent, so a program that does not answer cannot hold up the loop;
            // a window that stays open is closed again on later passes.
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
}

} // namespace ss::e2e
