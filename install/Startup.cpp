#include "install/Startup.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "globe/UnitGlobe.h"
#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"

namespace ss {

std::unique_ptr<FileStream> PackageStream;
TInstallData InstallData;
std::vector<Document> WrittenDocuments;

std::string RunningExecutablePath() {
    std::array<char, MAX_PATH> buffer{};
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), buffer.size());
    const std::string path(buffer.data(), strnlen(buffer.data(), buffer.size()));
    // A cut path could name another file.
    if (length == 0 || length >= buffer.size()) throw EFOpenError(FormatStr("Cannot open file %s", {path}));
    return path;
}

bool OpenPackage(const std::string& path) {
    PackageStream = std::make_unique<FileStream>(path, FileMode::OpenReadShareAll);
    const std::optional<PackageLocation> location = LocatePackage(*PackageStream);
    if (!location) return false;
    ValidatePackage(*PackageStream, *location);
    PackageStream->SetPosition(location->offset);
    return true;
}

void LoadInstallData() {
    TempDir = GetTempDir();
    SystemDir = GetSystemDir();
    InstallData = ReadInstallData(*PackageStream);
}

std::string DocumentPath(Document document) {
    return TempDir + "\\" + DocumentFileName(InstallData, document);
}

void WriteDocuments() {
    WrittenDocuments.clear();
    const std::vector<Document> documents = PresentDocuments(InstallData);
    // Without a temporary folder the paths would name the root of the current drive.
    if (!documents.empty() && TempDir.empty()) throw Exception("The temporary folder cannot be found");
    for (Document document : documents) {
        ExtractPackageFile(*PackageStream, DocumentPath(document));
        WrittenDocuments.push_back(document);
    }
}

void DeleteWrittenDocuments() {
    static constexpr std::array<Document, 5> kDeletionOrder{
        Document::License, Document::After, Document::Before, Document::Picture, Document::Icon};
    for (Document document : kDeletionOrder)
        if (std::ranges::find(WrittenDocuments, document) != WrittenDocuments.end())
            DeleteFileA(DocumentPath(document).c_str()); // a file still held open elsewhere just stays
    WrittenDocuments.clear();
}

} // namespace ss
