#pragma once
// What a setup program installs, worked out from its own package, and whether this machine shows it: the
// files in the system folder byte for byte, the shortcuts read back through the shell's shell-link object,
// the uninstall entry and the install log. Shared by the acceptance scenarios and the demo's check
// (installcheck.exe).
#include <string>
#include <utility>
#include <vector>

#include "install/package/InstallData.h"
#include "install/package/PackageTrailer.h"
#include "tests/support/ShellLinkReader.h"

namespace ss::e2e {

struct Installation {
    struct File {
        std::string path;
        std::string bytes;
        std::string origin; // where the bytes come from, for the report
    };
    struct Shortcut {
        std::string path;
        test::ShortcutFields fields;
        // The home page: only the description is compared. The shell-link object takes its address for a
        // file path, and Wine's makes it absolute against the current folder of the setup program.
        bool toAddress = false;
    };

    PackageEncoding encoding = PackageEncoding::SystemAnsi;
    TInstallData header;     // texts in UTF-8, as every path and text here
    std::string screensaver; // SystemDir\Title.scr, the installed screensaver program
    std::vector<File> files; // the install files, the program copy, the readme and icon copies
    std::vector<Shortcut> shortcuts;
    std::string group; // the Start menu group folder; empty when none is made
    std::string log;   // the install log's path
    std::vector<std::string> logLines;
    std::string uninstallKey; // under HKEY_LOCAL_MACHINE
    std::vector<std::pair<std::string, std::string>> uninstallValues;
};

// Reads the package of the setup program at `setupProgram` and works out what its installation run and
// Finish leave on this machine, in the folders this machine's shell gives. Raises ss::Exception for a
// package that is damaged. COM must be initialised on the calling thread for the folder queries.
Installation PromisedBy(const std::string& setupProgram);

// One thing looked at: what it is, what was found, and whether that is right.
struct Finding {
    std::string subject;
    std::string found;
    bool right = false;
};

struct Report {
    std::vector<std::pair<std::string, std::vector<Finding>>> sections; // heading, findings
    int Problems() const;
    int Checks() const;
    // One line a finding under its heading, "ok" or "WRONG" in front.
    std::string Text() const;
};

// The installation as the run leaves it; with `registered`, Finish has written the uninstall entry too.
// COM must be initialised on the calling thread.
Report CheckInstalled(const Installation& installation, bool registered);
// None of it is on the machine: no file, shortcut, group folder, log or uninstall entry. `inUse`, a file
// of the installation that ran the removal, may still be there when it is to be deleted at the next
// restart.
Report CheckAbsent(const Installation& installation, const std::string& inUse = {});
// Removes whatever of it is there, deletions scheduled for the next restart included.
void RemoveInstallation(const Installation& installation);

} // namespace ss::e2e
