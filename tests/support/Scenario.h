#pragma once
// An end-to-end scenario: a setup program with its package, what the user does (driver steps), and
// what must come of it. Each runs in a scratch folder of its own, with its own temporary folder
// (TMP and TEMP point there), so scenarios neither see nor disturb each other's documents.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/SetupProgram.h"

namespace ss::e2e {

struct Scenario {
    std::string name; // letters, digits and underscores: it names the test
    SetupBuilder setup;
    test::FolderListing tempBefore; // put into the temporary folder before the run
    // Driver steps (see tests/driver/Script.h) after the program has been started; "{temp}" stands for
    // the temporary folder's path.
    std::vector<std::string> steps;
    DWORD exitCode = 0;
    std::vector<std::string> windows; // captions of the windows it shows, first sighting first
    test::FolderListing tempAfter;    // the temporary folder afterwards, exactly
};

struct Outcome {
    bool stepsPassed = false;
    std::optional<DWORD> exitCode; // none when it had to be killed
    std::vector<std::string> windows;
    test::FolderListing tempAfter;
    test::FolderListing strayFiles; // anything in the scratch folder but the program and the temp folder
    std::string log;                // the steps and what the driver saw
};

Outcome RunScenario(const Scenario& scenario);

} // namespace ss::e2e
