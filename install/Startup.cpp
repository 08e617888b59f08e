// How start-up fails, step by step (the steps of StartUp and of the program entry, Install.cpp, in order).
// Nothing here catches. An error that leaves the program entry reaches the last-chance handler,
// ui::Application::HandleFatalException: a task-modal box captioned "Application Error" with the message,
// then exit code 1; the document folder goes with everything in it. An error in reading the documents back,
// or inside a window's creation or show handler, goes to the default handler instead,
// ui::Application::HandleException (a box captioned "Setup"), and start-up goes on: the user still gets a
// wizard to leave by.
//
// step                     what fails                              what happens       message
// the DLL search order     a system without the call               its own order      -
// the program's own path   longer than Windows' longest path          exit 1             Cannot open file %s
// opening that file        it cannot be opened                     exit 1             Cannot open file %s
// the trailer              the file is shorter than 4 bytes        exit 1             Stream read error
//                          the last 4 bytes are not the magic      exit 0, silently   -
// checking the package     a length, size, name or marker wrong    exit 1             The setup package is
//                                                                                     damaged: <what>.
// the temporary and        the system names no folder              noted empty        - (see the next rows
//   system folders                                                                    and the run's table)
// the document folder      no temporary folder, with documents     exit 1             The temporary folder
//                                                                                     cannot be found
//                          it cannot be made                       exit 1             Cannot create file %s
// each document            it cannot be created                    exit 1             Cannot create file %s
//                          the package is cut short                exit 1             Stream read error
//                          the disk is full                        exit 1             Stream write error
// reading them back       a document cannot be read               box, goes on       Cannot open file %s
// the start question       any answer but Yes                      exit 0, no window  -
// the message loop         an error in a window's handler          box, goes on       the error's message
//                          the background picture is refused       box, no picture    JPEG error #N, ...
// the end                  a document is still held open           it stays, and      -
//                                                                  so does its folder

#include "install/Startup.h"

#include <windows.h>

#include <algorithm>

#include "globe/UnitGlobe.h"
#include "install/PackageText.h"
#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8Wide.h"

namespace ss {

std::string RunningExecutablePath() {
    // Windows' longest path; a cut path could name another file.
    constexpr DWORD kLongestPath = 32768;
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()))) >=
               buffer.size() &&
           buffer.size() < kLongestPath)
        buffer.resize(std::min<size_t>(buffer.size() * 2, kLongestPath));
    buffer.resize(std::min<size_t>(length, buffer.size()));
    const std::string path = Utf8FromWide(buffer);
    if (length == 0 || length >= kLongestPath) throw EFOpenError(FormatStr("Cannot open file %s", {path}));
    return path;
}

std::optional<SetupContext> StartUp(const std::string& path) {
    std::optional<OpenedPackage> package = OpenPackage(path);
    if (!package) return std::nullopt;
    SetupContext setup = LoadSetup(std::move(*package));
    WriteDocuments(setup);
    return setup;
}

std::optional<OpenedPackage> OpenPackage(const std::string& path) {
    auto stream = std::make_unique<FileStream>(path, FileMode::OpenReadShareAll);
    const std::optional<PackageLocation> location = LocatePackage(*stream);
    if (!location) return std::nullopt;
    ValidatePackage(*stream, *location);
    stream->SetPosition(location->offset);
    return OpenedPackage{std::move(stream), location->encoding};
}

SetupContext LoadSetup(OpenedPackage package) {
    SetupContext setup;
    setup.tempDir = GetTempDir();
    setup.systemDir = GetSystemDir();
    setup.encoding = package.encoding;
    setup.installData = ReadInstallData(*package.stream);
    DecodeInstallData(setup.installData, setup.encoding);
    setup.packageStream = std::move(package.stream);
    return setup;
}

std::string DocumentPath(const SetupContext& setup, Document document) {
    return DocumentPath(setup.documentFolder.Path(), setup.installData, document);
}

void WriteDocuments(SetupContext& setup) {
    const std::vector<Document> documents = PresentDocuments(setup.installData);
    if (documents.empty()) return;
    setup.documentFolder = PrivateFolder::CreateIn(RequireFolder(setup.tempDir, "temporary"));
    for (Document document : documents)
        ExtractPackageFile(*setup.packageStream, DocumentPath(setup, document));
}

} // namespace ss
