#pragma once
// One run of a setup program made for a test: in a scratch folder of its own, with a temporary folder of
// its own beside it (TMP and TEMP point there), so that runs neither see nor disturb each other's
// documents; driven through its windows by the UI driver, the steps and what the driver saw kept in a log.
#include <windows.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/support/Files.h"
#include "tests/support/RundllStandIn.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SetupProgram.h"

namespace ss::e2e {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Where in the scratch folder a run keeps the program and its temporary folder (UTF-8 names).
struct RunFolders {
    std::string program;       // the folder the program is started from; empty: the scratch folder
    std::string temp = "temp"; // TMP and TEMP
};

class SetupRun {
public:
    static constexpr const char* kProgramName = "setup.exe";

    // Makes the setup program; it is not started yet.
    SetupRun(const std::string& label, const SetupBuilder& setup,
             std::chrono::milliseconds timeout = std::chrono::seconds(10), RunFolders folders = {});

    // Puts `recorder` (tests/support/RundllStandIn.h) in place of rundll32.exe for this run, so that a
    // hand-over to the Display control panel is seen; before Start.
    void RecordHandOver(const std::string& recorder);
    const test::RundllStandIn& HandOver() const { return *rundll_; }

    // Starts the program; `environment` adds variables for it alone.
    void Start(Environment environment = {});

    const test::ScratchFolder& Folder() const { return scratch_; }
    std::string Program() const;
    std::string Temp() const;
    drive::Driver& Driver() { return driver_; }
    const drive::Driver& Driver() const { return driver_; }

    // Runs driver steps (tests/driver/Script.h); false at the first that fails.
    bool Steps(const std::vector<std::string>& lines);
    // Where the steps and what the driver saw are written.
    std::ostream& LogStream() { return log_; }
    std::string Log() const { return log_.str(); }
    // Whether the program showed a window of this caption.
    bool Showed(const std::string& caption) const;

private:
    test::ScratchFolder scratch_;
    RunFolders folders_;
    std::optional<test::RundllStandIn> rundll_;
    drive::Driver driver_;
    std::ostringstream log_;
};

// Runs `program` as a user who declines everything: each window it shows is closed with the close box (for
// the start question that is "not Yes", for an error box its only answer) until it ends.
struct DecliningResult {
    DWORD exitCode = 0;
    bool timedOut = false;            // killed after the timeout
    std::vector<std::string> windows; // captions of the windows closed, first sighting first
    test::FolderListing documents;    // what it kept in its temporary folder when its first window came
};
// `tempDir` becomes the program's TMP and TEMP; `environment` adds further variables for it alone.
DecliningResult RunDeclining(const std::string& program, const std::string& tempDir,
                             Environment environment = {},
                             std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace ss::e2e
