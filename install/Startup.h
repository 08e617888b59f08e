#pragma once
// Start-up of the setup program: the package found in the program's own file, its header read into
// InstallData and its documents written to TempDir. The windows, the start question, the message loop and
// the clean-up follow from here.
#include <memory>
#include <string>
#include <vector>

#include "install/package/InstallData.h"
#include "install/package/PackageDocuments.h"
#include "platform/core/Stream.h"

namespace ss {

// The program's own executable, open for the whole run. After WriteDocuments it stands at the first
// install file record, where the installation run continues.
extern std::unique_ptr<FileStream> PackageStream;

// The package header; filled once by LoadInstallData and only read afterwards.
extern TInstallData InstallData;

// What WriteDocuments wrote to TempDir, in writing order: the clean-up deletes these and nothing else.
extern std::vector<Document> WrittenDocuments;

// Full path of the running executable. Raises "Cannot open file %s" when it does not fit the path buffer.
std::string RunningExecutablePath();

// Opens `path` as PackageStream (read; others may read and write) and looks for the package trailer.
// Returns false when the file carries no package magic. Otherwise validates the whole package before
// anything is written and leaves PackageStream at the header. Raises "Cannot open file %s",
// "Stream read error" and EPackageDamaged.
bool OpenPackage(const std::string& path);

// Sets TempDir, then SystemDir, then reads the header into InstallData.
void LoadInstallData();

// TempDir + "\" + the document's name.
std::string DocumentPath(Document document);

// Writes the documents the header announces to TempDir, in record order, each replacing any file of that
// name. Raises "Cannot create file %s", "Stream read error", "Stream write error".
void WriteDocuments();

} // namespace ss
