/*
 * Runs one end-to-end scenario in its own setup run. It fills the temp folder, puts the temp path
 * into the steps, then starts the program and drives it. A driver error is written to the log
 * instead of being thrown, and the windows, folders and log are collected either way.
 */
#include "tests/support/Scenario.h"

#include "tests/driver/DriverError.h"
#include "tests/driver/Script.h"
#include "tests/support/SetupRun.h"

namespace ss::e2e {
namespace {

constexpr std::string_view kTempPlaceholder = "{temp}";

std::vector<std::string> WithTempFolder(std::vector<std::string> steps, const std::string& tempFolder) {
    for (std::string& step : steps)
        for (size_t at = step.find(kTempPlaceholder); at != std::string::npos;
             at = step.find(kTempPlaceholder, at + tempFolder.size()))
            step.replace(at, kTempPlaceholder.size(), tempFolder);
    return steps;
}

} // namespace

Outcome RunScenario(const Scenario& scenario) {
    SetupRun run(scenario.name, scenario.setup);
    test::FillFolder(run.Temp(), scenario.tempBefore);
    const auto steps = drive::ParseSteps(WithTempFolder(scenario.steps, run.Temp()));

    Outcome outcome;
    try {
        run.Start();
        outcome.stepsPassed = drive::RunSteps(run.Driver(), steps, run.LogStream());
        outcome.exitCode = run.Driver().WaitForExit();
    } catch (const drive::DriverError& error) {
        run.LogStream() << "FAILED: " << error.what() << "\n";
    }
    outcome.windows = run.Driver().SeenWindows();
    outcome.tempAfter = test::ListFolder(run.Temp());
    outcome.strayFiles = test::ListFolder(run.Folder().Path());
    // The program and the temp folder belong to the run, so they do not count as stray files.
    outcome.strayFiles.erase(SetupRun::kProgramName);
    outcome.strayFiles.erase(RunFolders{}.temp + "\\");
    outcome.log = run.Log();
    return outcome;
}

} // namespace ss::e2e
