// mkpackage: builds a setup program from Install.exe (the stub) and a manifest.
// Exit codes: 0 written, 1 the output could not be written, 2 bad arguments or bad input.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "platform/core/Stream.h"
#include "tools/mkpackage/Manifest.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWriteFailed = 1;
constexpr int kBadInput = 2;

const char* const kUsage = "usage: mkpackage --stub <Install.exe> -o <setup.exe> <manifest>\n"
                           "       mkpackage --help\n";

int Fail(int code, const std::string& message) {
    std::cerr << "mkpackage: " << message << "\n";
    return code;
}

// A new empty file beside `out`, so that the final rename stays on one file system.
std::string TemporaryBeside(const fs::path& out) {
    std::string pattern = (out.parent_path() / ("." + out.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return {};
    ::close(fd);
    return pattern;
}

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove(path_, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return path_; }
    void Keep() { path_.clear(); }

private:
    std::string path_;
};

} // namespace

int main(int argc, char** argv) {
    std::string stub, out, manifest;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout
                << kUsage
                << "\nWrites <setup.exe>: a copy of <Install.exe> with the installer package described by\n"
                << "<manifest> appended.\n\n"
                << "Signing: sign <setup.exe> last, after mkpackage has written it (for example with\n"
                << "osslsigncode or signtool). The signature is appended behind the package, and Install.exe\n"
                << "finds the package in front of it; anything appended or changed after signing breaks the\n"
                << "signature, so a stub signed before mkpackage runs no longer verifies.\n\n"
                << ss::ManifestHelp();
            return 0;
        }
        if ((arg == "--stub" || arg == "-o") && i + 1 < args.size()) {
            (arg == "--stub" ? stub : out) = args[++i];
        } else if (!arg.starts_with("-") && manifest.empty()) {
            manifest = arg;
        } else {
            std::cerr << "mkpackage: unexpected argument '" << arg << "'\n" << kUsage;
            return kBadInput;
        }
    }
    if (stub.empty() || out.empty() || manifest.empty()) {
        std::cerr << kUsage;
        return kBadInput;
    }

    ss::PackageDescription description;
    try {
        description = ss::ReadManifest(manifest);
        ss::FileStream stubFile(stub, ss::FileMode::OpenReadDenyWrite);
        if (stubFile.Size() >= 4 && ss::LocatePackage(stubFile)) {
            return Fail(kBadInput, "the stub '" + stub + "' already carries a package");
        }
    } catch (const ss::Exception& e) {
        return Fail(kBadInput, e.Message());
    }

    TemporaryFile temporary(TemporaryBeside(out));
    if (temporary.Path().empty()) return Fail(kWriteFailed, "cannot create a file beside '" + out + "'");
    int64_t size = 0;
    try {
        ss::WriteSetupProgram(stub, temporary.Path(), description);
        // Refuse to hand out anything Install.exe would call damaged.
        ss::FileStream written(temporary.Path(), ss::FileMode::OpenReadDenyWrite);
        size = written.Size();
        ss::ValidatePackage(written, *ss::LocatePackage(written));
    } catch (const ss::EPackageDamaged& e) {
        return Fail(kBadInput, e.Message());
    } catch (const ss::EFOpenError& e) {
        return Fail(kBadInput, e.Message());
    } catch (const ss::Exception& e) {
        return Fail(kWriteFailed, e.Message());
    }

    std::error_code error;
    fs::permissions(temporary.Path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    fs::rename(temporary.Path(), out, error);
    if (error) return Fail(kWriteFailed, "cannot write '" + out + "': " + error.message());
    temporary.Keep();
    std::cout << "mkpackage: wrote " << out << " (" << size << " bytes, " << description.documents.size()
              << " documents, " << description.files.size() << " install files)\n";
    return 0;
}
