#pragma once
// Removes an installation made by the setup program: the files and shortcuts its log lists, the
// Start menu group folders, the uninstall entry and the log itself.
#include <string>
#include <vector>

#include "examples/saver/RemovalPolicy.h"
#include "examples/saver/UninstallLog.h"

namespace saver {

struct Installation {
    std::string title;   // the name of the uninstall entry
    std::string logPath; // the install log, removed last
};

struct UninstallReport {
    std::vector<std::string> removed;   // files, folders and the registry entry removed now
    std::vector<std::string> scheduled; // in use: removed when Windows restarts
    std::vector<std::string> skipped;   // log lines the policy does not allow
    std::vector<std::string> kept;      // group folders that still hold something
    std::vector<std::string> failed;    // neither removed nor scheduled

    bool Complete() const { return scheduled.empty() && skipped.empty() && kept.empty() && failed.empty(); }
};

// The uninstall entry's key under HKEY_LOCAL_MACHINE.
std::string UninstallKeyPath(const std::string& title);

// In this order: every file of the log that the policy allows (a file that cannot be deleted is
// scheduled for deletion at the next restart), each group folder when it is empty, the uninstall
// entry, then the log. Paths already gone are not mentioned.
UninstallReport Uninstall(const Installation& installation, const UninstallLog& log,
                          const RemovalPolicy& policy);

} // namespace saver
