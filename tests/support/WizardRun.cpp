#include "tests/support/WizardRun.h"

#include <psapi.h>

#include <stdexcept>
#include <string>

#include "platform/system/Handles.h"
#include "tests/driver/DriverError.h"
#include "tests/driver/WindowQuery.h"

namespace ss::e2e {

namespace {

constexpr const char* kSetDefault = "Set as Windows default Screen Saver.";
// Labels are drawn, not windows: the pages are told apart by their buttons and check box.

HWND ControlShowing(HWND window, const std::string& text) {
    for (const drive::Control& control : drive::ChildControls(window))
        if (control.visible && drive::TextMatches(control.text, text, drive::Match::Exact))
            return control.handle;
    throw drive::DriverError("no control \"" + text + "\"");
}

std::wstring KeptText(HWND window) {
    wchar_t text[64] = L"";
    InternalGetWindowText(window, text, 64);
    return text;
}

} // namespace

void GoToReadyPage(drive::Driver& driver, const TInstallData& header) {
    driver.WaitForWindow("Information");
    driver.ClickButton("&Yes");
    driver.WaitForWindow("Setup - " + header.Title);
    driver.ClickButton("&Next >");
    // Clicks are posted, so a click that finds the previous page's button still lands on the next page.
    if (!header.LicenseFile.empty()) driver.ClickButton("&Yes");
    if (!header.BeforeFile.empty()) driver.ClickButton("&Next >");
    driver.WaitForText("&Install");
}

std::chrono::duration<double> Install(drive::Driver& driver, const TInstallData& header,
                                      std::chrono::milliseconds limit) {
    const auto timeout = driver.Timeout();
    driver.SetTimeout(limit);
    // The wizard changes the page, and with it this button's caption, only when the run has returned. The
    // caption is read as the system keeps it, without a message to the program: a message every few
    // milliseconds would make the run it times slower.
    const HWND forward = ControlShowing(driver.Current(), "&Install");
    const auto start = std::chrono::steady_clock::now();
    driver.ClickButton("&Install");
    while (KeptText(forward) == L"&Install" && std::chrono::steady_clock::now() - start < limit) Sleep(5);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    driver.WaitForText(header.AfterFile.empty() ? "&Finish" : "&Next >");
    driver.SetTimeout(timeout);
    return took;
}

DWORD Finish(drive::Driver& driver, const TInstallData& header, bool setDefault) {
    if (!header.AfterFile.empty()) driver.ClickButton("&Next >");
    driver.WaitForText(kSetDefault);
    const HWND box = ControlShowing(driver.Current(), kSetDefault);
    if ((SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED) != setDefault) driver.ClickButton(kSetDefault);
    driver.ClickButton("&Finish");
    return driver.WaitForExit();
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
