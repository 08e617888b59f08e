// mkpackage's build: the manifest read and checked, the stub copied and the package appended, written to a
// temporary file beside the output and renamed into place only when it is whole and sound.
#include <filesystem>
#include <iostream>

#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "platform/core/Stream.h"
#include "tools/mkpackage/CodePages.h"
#include "tools/mkpackage/Commands.h"
#include "tools/mkpackage/HostSystem.h"
#include "tools/mkpackage/ManifestChecks.h"
#include "tools/mkpackage/ManifestIdentity.h"
#include "tools/mkpackage/OutputTarget.h"
#include "tools/mkpackage/StubCheck.h"
#include "tools/mkpackage/TextEncoding.h"
#include "platform/core/Utf8Path.h"

namespace ss::mkpackage {

namespace fs = std::filesystem;

namespace {

// Every file the build reads; the output may be none of them.
std::vector<std::string> Inputs(const std::string& stub, const std::string& manifestPath,
                                const Manifest& manifest) {
    std::vector<std::string> inputs = {stub, manifestPath};
    for (const auto& [document, path] : manifest.documents) inputs.push_back(Utf8OfPath(path));
    for (const fs::path& path : manifest.files) inputs.push_back(Utf8OfPath(path));
    return inputs;
}

// A new empty file beside `out`, so that the final rename stays on one file system.
std::string TemporaryBeside(const fs::path& out) {
    return CreateUniqueFile(Utf8OfPath(out.parent_path()), "." + Utf8OfPath(out.filename()) + ".")
        .value_or("");
}

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove(PathFromUtf8(path_), ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return path_; }
    void Keep() { path_.clear(); }

private:
    std::string path_;
};

} // namespace

int Fail(int code, const std::string& message) {
    std::cerr << "mkpackage: " << PrintableText(message) << "\n";
    return code;
}

int Build(const BuildRequest& request) {
    const std::string &stub = request.stub, &out = request.out, &manifestPath = request.manifest;
    const bool strict = request.strict;
    Manifest manifest;
    std::optional<std::vector<uint8_t>> identifiedStub; // the stub with the manifest's identity written
    try {
        manifest = ReadManifest(PathFromUtf8(manifestPath), *FindCodePage(request.codePage));
        FileStream stubFile(stub, FileMode::OpenReadDenyWrite);
        if (const std::string problem = StubProblem(stubFile); !problem.empty()) {
            return Fail(kRefused, "the stub '" + stub + "' is not Install.exe: " + problem);
        }
        if (LocatePackage(stubFile))
            return Fail(kRefused, "the stub '" + stub + "' already carries a package");
        if (const auto identity = ManifestIdentity(manifest))
            identifiedStub = StubWithIdentity(stub, *identity);
    } catch (const EManifestUnreadable& e) {
        return Fail(kFileError, e.Message());
    } catch (const EStreamError& e) {
        return Fail(kFileError, e.Message());
    } catch (const Exception& e) {
        return Fail(kRefused, e.Message());
    }
    if (const std::string problem = OutputProblem(out, Inputs(stub, manifestPath, manifest));
        !problem.empty()) {
        return Fail(kRefused, problem);
    }
    const std::vector<ManifestFinding> findings = CheckManifest(manifest);
    for (const ManifestFinding& finding : findings)
        std::cerr << PrintableText(FormatFinding(manifest.source, finding, strict ? "error" : "warning"))
                  << "\n";
    if (strict && !findings.empty()) {
        return Fail(kRefused, std::to_string(findings.size()) + " problems with --strict: nothing written");
    }

    TemporaryFile temporary(TemporaryBeside(PathFromUtf8(out)));
    if (temporary.Path().empty()) return Fail(kFileError, "cannot create a file beside '" + out + "'");
    int64_t size = 0;
    try {
        if (identifiedStub) {
            WriteSetupProgram(*identifiedStub, temporary.Path(), manifest.package);
        } else {
            WriteSetupProgram(stub, temporary.Path(), manifest.package);
        }
        // Refuse to hand out anything Install.exe would call damaged.
        FileStream written(temporary.Path(), FileMode::OpenReadDenyWrite);
        size = written.Size();
        ValidatePackage(written, *LocatePackage(written));
    } catch (const EWriteError&) {
        return Fail(kFileError, "cannot write '" + out + "' (is the disk full?)");
    } catch (const EStreamError& e) {
        return Fail(kFileError, e.Message());
    } catch (const Exception& e) {
        // A package Install.exe would call damaged, or one of 2 GiB or more.
        return Fail(kRefused, e.Message());
    }

    std::error_code error;
    fs::permissions(PathFromUtf8(temporary.Path()),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    fs::rename(PathFromUtf8(temporary.Path()), PathFromUtf8(out), error);
    if (error) return Fail(kFileError, "cannot write '" + out + "': " + error.message());
    temporary.Keep();
    std::cout << "mkpackage: wrote " << PrintableText(out) << " (" << size << " bytes, "
              << manifest.package.documents.size() << " documents, " << manifest.package.files.size()
              << " install files)\n";
    return kDone;
}

} // namespace ss::mkpackage
