#pragma once
// Start-up of the setup program: the package found in the program's own file, its header read into
// InstallData, its documents written to TempDir, and after the wizard has run those documents deleted
// again. The program entry (Install.cpp) makes the windows, asks the start question and runs the loop.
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

// Deletes the documents WriteDocuments wrote, in the order licence, after, before, picture, icon; a file
// that cannot be deleted stays, silently. Nothing else in TempDir is touched.
void DeleteWrittenDocuments();

} // namespace ss
