#pragma once
// The installation run: performed from the wizard's Install button. It copies the package's install
// files into the system folder, makes the program copy, the Start menu group with its shortcuts, the
// desktop shortcut and the install log.
#include <cstdint>
#include <string>

#include "install/package/PackageTrailer.h"

namespace ss {

class Stream;
struct TInstallData;

// What the run needs of the wizard window while it copies.
class InstallRunView {
public:
    virtual ~InstallRunView() = default;
    virtual void DisableButtons() = 0;                      // Back, Next and Cancel disabled, not hidden
    virtual void ShowFileName(const std::string& path) = 0; // LabelFileName
    virtual void SetProgressRange(int32_t maximum) = 0;     // minimum 0, then maximum, then position 0
    virtual void AdvanceProgress(int32_t by) = 0;
    virtual void ProcessMessages() = 0;
};

struct InstallRunInput {
    Stream& package; // positioned at the first install file record
    const TInstallData& data;
    const std::string& systemDir;   // where everything is installed
    const std::string& documentDir; // where start-up wrote the documents
    bool hasBefore;                 // the wizard's flags: the before / after document exists
    bool hasAfter;
    // What the install file names are in; `data` is UTF-8 already. Also what the install log is written in.
    PackageEncoding encoding = PackageEncoding::SystemAnsi;
};

// Runs to its end, or raises (the log cannot be written, a shortcut writer fails); the wizard then
// stays on its page.
void RunInstallation(const InstallRunInput& input, InstallRunView& view);

} // namespace ss
