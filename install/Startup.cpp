#include "install/Startup.h"

#include <windows.h>

#include <array>
#include <cstring>

#include "globe/UnitGlobe.h"
#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"

namespace ss {

std::string RunningExecutablePath() {
    std::array<char, MAX_PATH> buffer{};
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), buffer.size());
    const std::string path(buffer.data(), strnlen(buffer.data(), buffer.size()));
    // A cut path could name another file.
    if (length == 0 || length >= buffer.size()) throw EFOpenError(FormatStr("Cannot open file %s", {path}));
    return path;
}

std::optional<SetupContext> StartUp(const std::string& path) {
    std::unique_ptr<FileStream> packageStream = OpenPackage(path);
    if (!packageStream) return std::nullopt;
    SetupContext setup = LoadSetup(std::move(packageStream));
    WriteDocuments(setup);
    return setup;
}

std::unique_ptr<FileStream> OpenPackage(const std::string& path) {
    auto stream = std::make_unique<FileStream>(path, FileMode::OpenReadShareAll);
    const std::optional<PackageLocation> location = LocatePackage(*stream);
    if (!location) return nullptr;
    ValidatePackage(*stream, *location);
    stream->SetPosition(location->offset);
    return stream;
}

SetupContext LoadSetup(std::unique_ptr<FileStream> packageStream) {
    SetupContext setup;
    setup.tempDir = GetTempDir();
    setup.systemDir = GetSystemDir();
    setup.installData = ReadInstallData(*packageStream);
    setup.packageStream = std::move(packageStream);
    return setup;
}

std::string DocumentPath(const SetupContext& setup, Document document) {
    return setup.documentFolder.Path() + "\\" + DocumentFileName(setup.installData, document);
}

void WriteDocuments(SetupContext& setup) {
    const std::vector<Document> documents = PresentDocuments(setup.installData);
    if (documents.empty()) return;
    // Without a temporary folder the paths would name the root of the current drive.
    if (setup.tempDir.empty()) throw Exception("The temporary folder cannot be found");
    setup.documentFolder = PrivateFolder::CreateIn(setup.tempDir);
    for (Document document : documents)
        ExtractPackageFile(*setup.packageStream, DocumentPath(setup, document));
}

} // namespace ss
