#include "tests/support/WizardRun.h"

#include <psapi.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/system/Handles.h"
#include "tests/driver/DriverError.h"
#include "tests/driver/Input.h"
#include "tests/driver/Script.h"
#include "tests/driver/WindowQuery.h"
#include "tests/support/WindowText.h"

namespace ss::e2e {

namespace {

void Run(drive::Driver& driver, const std::vector<std::string>& steps) {
    std::ostringstream log;
    if (!drive::RunSteps(driver, drive::ParseSteps(steps), log))
        throw drive::DriverError("the wizard did not go as walked:\n" + log.str());
}

HWND EnabledControlShowing(HWND window, const std::string& text) {
    for (const drive::Control& control : drive::ChildControls(window))
        if (control.visible && control.enabled && drive::TextMatches(control.text, text, drive::Match::Exact))
            return control.handle;
    throw drive::DriverError("no enabled control \"" + text + "\"");
}

std::wstring KeptText(HWND window) {
    wchar_t text[64] = L"";
    InternalGetWindowText(window, text, 64);
    return text;
}

} // namespace

drive::WizardPlan PlanFor(const TInstallData& header) {
    drive::WizardPlan plan{.title = header.Title};
    if (!header.LicenseFile.empty()) plan.license = "";
    if (!header.BeforeFile.empty()) plan.before = "";
    if (!header.AfterFile.empty()) plan.after = "";
    return plan;
}

void GoToReadyPage(drive::Driver& driver, const TInstallData& header) {
    Run(driver, drive::WalkSteps(PlanFor(header), "", "ready"));
}

std::chrono::duration<double> Install(drive::Driver& driver, const TInstallData& header,
                                      std::chrono::milliseconds limit) {
    const auto timeout = driver.Timeout();
    driver.SetTimeout(limit);
    // The wizard changes the page, and with it this button's caption, only when the run has returned. The
    // caption is read as the system keeps it, without a message to the program: a message every few
    // milliseconds would make the run it times slower.
    // The button is found before the clock starts: looking for it asks every control of the wizard for its
    // text, which takes the program tens of milliseconds that are not the run's.
    const HWND forward = EnabledControlShowing(driver.Current(), "&Install");
    const auto start = std::chrono::steady_clock::now();
    drive::Click(forward);
    while (KeptText(forward) == L"&Install" && std::chrono::steady_clock::now() - start < limit) Sleep(5);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    driver.WaitForText(header.AfterFile.empty() ? "&Finish" : "&Next >");
    driver.SetTimeout(timeout);
    return took;
}

DWORD Finish(drive::Driver& driver, const TInstallData& header, bool setDefault) {
    drive::WizardPlan plan = PlanFor(header);
    plan.setDefault = setDefault;
    std::vector<std::string> steps =
        drive::WalkSteps(plan, header.AfterFile.empty() ? "finish" : "after", "finished");
    steps.pop_back(); // the walk's "exit 0": here the caller is told the exit code
    Run(driver, steps);
    return driver.WaitForExit();
}

std::vector<HWND> GroupExplorerWindows(const std::string& title) {
    return drive::VisibleTopLevelWindows([&title](HWND window) {
        return test::ClassName(window) == "ExplorerWClass" &&
               test::WindowText(window).find(title) != std::string::npos;
    });
}

void CloseWindows(const std::vector<HWND>& windows) {
    for (HWND window : windows) PostMessageW(window, WM_CLOSE, 0, 0);
}

double PeakWorkingSetMiB(DWORD processId) {
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process) return 0;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    const BOOL got = GetProcessMemoryInfo(process.get(), &counters, sizeof counters);
    return got ? static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0) : 0;
}

MeasuredInstall InstallThroughWizard(const std::string& setup, const TInstallData& header) {
    drive::Driver driver;
    driver.Start(setup);
    GoToReadyPage(driver, header);
    MeasuredInstall measured;
    measured.seconds = Install(driver, header, std::chrono::minutes(10)).count();
    measured.peakMiB = PeakWorkingSetMiB(driver.ProcessId());
    if (Finish(driver, header, false) != 0) throw std::runtime_error("Install.exe failed");
    return measured;
}

} // namespace ss::e2e
