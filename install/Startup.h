#pragma once
// Start-up of the setup program: the package found in the program's own file, its header read, its
// documents written to a folder of its own in the temporary folder, which goes again when the program ends.
// What start-up finds is one SetupContext; the program entry (Install.cpp) has the wizard's documents read
// back into it, asks the start question, and only on Yes makes the windows and runs the loop.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "install/package/InstallData.h"
#include "install/package/PackageDocuments.h"
#include "install/package/PackageTrailer.h"
#include "platform/core/SmallMap.h"
#include "platform/core/Stream.h"
#include "platform/system/PrivateFolder.h"

namespace ss {

// Everything the setup run works from, made once by start-up and passed by reference to the windows and
// the runs that need it.
struct SetupContext {
    // The program's own executable, open for the whole run. After WriteDocuments it stands at the first
    // install file record, where the installation run continues.
    std::unique_ptr<FileStream> packageStream;
    // What the package's texts and names are in.
    PackageEncoding encoding = PackageEncoding::SystemAnsi;
    // The package header, its texts in UTF-8; only read once start-up has filled it.
    TInstallData installData;
    // The Windows temporary and system folders, without a trailing backslash; empty when the system
    // cannot name them.
    std::string tempDir, systemDir;
    // Where WriteDocuments put the documents: a folder of the program's own inside tempDir, removed with
    // them when the context goes, however the program ends. Owns none when the package has no documents.
    PrivateFolder documentFolder;
    // The wizard's text documents as read back from documentFolder before the start question (see
    // ReadWizardDocuments in UnitMain.h); one that could not be read has none.
    SmallMap<Document, std::string> documentTexts;
};

// Full path of the running executable. Raises "Cannot open file %s" when it does not fit the path buffer.
std::string RunningExecutablePath();

// The whole of start-up before the windows: OpenPackage, LoadSetup, WriteDocuments. Empty when the file
// carries no package; raises what those raise.
std::optional<SetupContext> StartUp(const std::string& path);

struct OpenedPackage {
    std::unique_ptr<FileStream> stream; // standing at the header
    PackageEncoding encoding;
};

// Opens `path` (read; others may read and write) and looks for the package trailer. Nothing when the file
// carries no package magic. Otherwise validates the whole package before anything is written and returns
// the stream standing at the header. Raises "Cannot open file %s", "Stream read error" and
// EPackageDamaged.
std::optional<OpenedPackage> OpenPackage(const std::string& path);

// Looks up the temporary folder, then the system folder, then reads the header from the package's
// stream, which stands at it, and converts its texts to UTF-8.
SetupContext LoadSetup(OpenedPackage package);

// The document folder + "\" + the document's name.
std::string DocumentPath(const SetupContext& setup, Document document);

// Makes the document folder and writes the documents the header announces into it, in record order.
// Nothing else in tempDir is looked at or touched. Raises "Cannot create file %s", "Stream read error",
// "Stream write error".
void WriteDocuments(SetupContext& setup);

} // namespace ss
