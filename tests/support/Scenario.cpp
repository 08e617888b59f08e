#include "tests/support/Scenario.h"

#include <sstream>

#include "tests/driver/DriverError.h"
#include "tests/driver/Script.h"
#include "tests/support/ScratchFolder.h"

namespace ss::e2e {
namespace {

constexpr const char* kProgramName = "setup.exe";
constexpr const char* kTempFolderName = "temp";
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
    const test::ScratchFolder scratch(scenario.name);
    const std::string program = scratch / kProgramName;
    const std::string tempFolder = scratch / kTempFolderName;
    MakeSetupProgram(program, scenario.setup);
    CreateDirectoryA(tempFolder.c_str(), nullptr);
    test::FillFolder(tempFolder, scenario.tempBefore);

    const auto steps = drive::ParseSteps(WithTempFolder(scenario.steps, tempFolder));

    Outcome outcome;
    std::ostringstream log;
    drive::Driver driver;
    try {
        driver.Start(program, {{}, {{"TMP", tempFolder}, {"TEMP", tempFolder}}});
        outcome.stepsPassed = drive::RunSteps(driver, steps, log);
        outcome.exitCode = driver.WaitForExit();
    } catch (const drive::DriverError& error) {
        log << "FAILED: " << error.what() << "\n";
    }
    outcome.windows = driver.SeenWindows();
    outcome.tempAfter = test::ListFolder(tempFolder);
    outcome.strayFiles = test::ListFolder(scratch.Path());
    outcome.strayFiles.erase(kProgramName);
    outcome.strayFiles.erase(std::string(kTempFolderName) + "\\");
    outcome.log = log.str();
    return outcome;
}

} // namespace ss::e2e
