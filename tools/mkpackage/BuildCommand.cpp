// mkpackage's build: the manifest read and checked, the stub copied and the package appended, written to a
// temporary file beside the output and renamed into place only when it is whole and sound.
#include <filesystem>
#include <iostream>

#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "platform/core/Stream.h"
#include "tools/mkpackage/Commands.h"
#include "tools/mkpackage/HostSystem.h"
#include "tools/mkpackage/ManifestChecks.h"
#include "tools/mkpackage/Utf8Path.h"

namespace ss::mkpackage {

namespace fs = std::filesystem;

namespace {

// A new empty file beside `out`, so that the final rename stays on one file system.
std::string TemporaryBeside(const fs::path& out) {
    return CreateUniqueFile(Utf8Of(out.parent_path()), "." + Utf8Of(out.filename()) + ".").value_or("");
}

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove(Utf8Path(path_), ignored);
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
    std::cerr << "mkpackage: " << message << "\n";
    return code;
}

int Build(const std::string& stub, const std::string& out, const std::string& manifestPath, bool strict) {
    Manifest manifest;
    try {
        manifest = ReadManifest(Utf8Path(manifestPath));
        FileStream stubFile(stub, FileMode::OpenReadDenyWrite);
        if (stubFile.Size() >= 4 && LocatePackage(stubFile)) {
            return Fail(kBadInput, "the stub '" + stub + "' already carries a package");
        }
    } catch (const Exception& e) {
        return Fail(kBadInput, e.Message());
    }
    const std::vector<ManifestFinding> findings = CheckManifest(manifest);
    for (const ManifestFinding& finding : findings)
        std::cerr << FormatFinding(manifest.source, finding, strict ? "error" : "warning") << "\n";
    if (strict && !findings.empty()) {
        return Fail(kBadInput, std::to_string(findings.size()) + " problems with --strict: nothing written");
    }

    TemporaryFile temporary(TemporaryBeside(Utf8Path(out)));
    if (temporary.Path().empty()) return Fail(kWriteFailed, "cannot create a file beside '" + out + "'");
    int64_t size = 0;
    try {
        WriteSetupProgram(stub, temporary.Path(), manifest.package);
        // Refuse to hand out anything Install.exe would call damaged.
        FileStream written(temporary.Path(), FileMode::OpenReadDenyWrite);
        size = written.Size();
        ValidatePackage(written, *LocatePackage(written));
    } catch (const EPackageDamaged& e) {
        return Fail(kBadInput, e.Message());
    } catch (const EFOpenError& e) {
        return Fail(kBadInput, e.Message());
    } catch (const Exception& e) {
        return Fail(kWriteFailed, e.Message());
    }

    std::error_code error;
    fs::permissions(Utf8Path(temporary.Path()),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    fs::rename(Utf8Path(temporary.Path()), Utf8Path(out), error);
    if (error) return Fail(kWriteFailed, "cannot write '" + out + "': " + error.message());
    temporary.Keep();
    std::cout << "mkpackage: wrote " << out << " (" << size << " bytes, " << manifest.package.documents.size()
              << " documents, " << manifest.package.files.size() << " install files)\n";
    return kDone;
}

} // namespace ss::mkpackage
