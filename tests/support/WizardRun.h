#pragma once
// The real setup program driven through its wizard as a user installs with it (the walk of
// tests/driver/Walkthrough.h), in parts that a test can act between: shared by the end-to-end installation
// scenarios, the trust tests and the benchmarks. Each raises DriverError, with the steps it ran, when the
// wizard does not go as the walk expects.
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/driver/Walkthrough.h"
#include "tools/packagewriter/PackageWriter.h"

namespace ss::e2e {

// The walk for a package with this header: its documents' pages told by their buttons alone.
drive::WizardPlan PlanFor(const TInstallData& header);

// Answers the start question with Yes and goes forward through the pages the header announces to
// "Ready to install".
void GoToReadyPage(drive::Driver& driver, const TInstallData& header);

// Clicks "&Install" and waits until the run has ended and the next page shows; returns how long that
// took. Waits `limit` at most.
std::chrono::duration<double> Install(drive::Driver& driver, const TInstallData& header,
                                      std::chrono::milliseconds limit);

// From the page after the run to the final page; leaves the default-screensaver box ticked or clears
// it, clicks "&Finish" and returns the exit code (raises when it is not 0).
DWORD Finish(drive::Driver& driver, const TInstallData& header, bool setDefault);

// Explorer windows on the Start menu group of `title` (their caption names it). They belong to a process of
// their own, which outlives the setup program and would hold on to CTest's output: a test closes them.
std::vector<HWND> GroupExplorerWindows(const std::string& title);
void CloseWindows(const std::vector<HWND>& windows);

// Peak working set of a process in MiB; 0 when it cannot be read.
double PeakWorkingSetMiB(DWORD processId);

struct MeasuredInstall {
    double seconds = 0; // from "&Install" to the next page
    double peakMiB = 0; // of Install.exe, read just after the run
};

// Starts `setup`, installs through its wizard, leaves the box unticked and finishes; raises when the
// setup program does not end with exit code 0.
MeasuredInstall InstallThroughWizard(const std::string& setup, const TInstallData& header);

} // namespace ss::e2e
