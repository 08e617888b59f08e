// mkpackage: builds a setup program from Install.exe (the stub) and a manifest; lists what a setup
// program holds; extracts its package into a folder that builds it again.
#include <iostream>
#include <string>
#include <vector>

#include "Version.h"
#include "tools/mkpackage/Commands.h"
#include "tools/mkpackage/HostSystem.h"
#include "tools/mkpackage/KitStub.h"
#include "tools/mkpackage/Manifest.h"

namespace {

const char* const kUsage =
    "usage: mkpackage [--stub <Install.exe> | --arch x64|x86] -o <setup.exe> [--strict] <manifest>\n"
    "       mkpackage --list <setup.exe>\n"
    "       mkpackage --extract <setup.exe> <empty folder>\n"
    "       mkpackage --help | --version\n";

const char* const kHelp =
    "\n--stub ... -o ...  writes <setup.exe>: a copy of <Install.exe> with the installer package described\n"
    "                   by <manifest> appended. The stub must be Install.exe as built (a windowed i386 or\n"
    "                   x86-64 Windows program whose version information names Install.exe) without a\n"
    "                   package. <setup.exe> may not be the stub, the manifest or a file it names, nor a\n"
    "                   folder or device; it is written beside itself first and replaced only when whole.\n"
    "                   Likely mistakes that Install.exe would still accept are printed as\n"
    "                   'manifest:line: warning: ...'; with --strict they are errors and nothing is\n"
    "                   written (the checks are listed below the keys).\n"
    "                   Without --stub, the stub is the kit's, beside mkpackage: Install-x64.exe, or with\n"
    "                   --arch x86 Install-x86.exe (the 32-bit one).\n"
    "--list             prints what <setup.exe> holds: the stub's size and kind (PE32 i386, PE32+ x86-64),\n"
    "                   where the package lies, whether the file is signed, every header field as a\n"
    "                   manifest line, each document and install file with its size, and the identity\n"
    "                   the stub shows Windows: its icon's images, its version numbers and texts.\n"
    "--extract          writes the package of <setup.exe> into <empty folder> (made when missing): the\n"
    "                   manifest setup.manifest (UTF-8), the documents in documents/, the install files in\n"
    "                   files/ (a name already taken, compared as Windows compares names, goes to\n"
    "                   'files (2)/' and so on). mkpackage --stub <the same stub> on that manifest gives\n"
    "                   the same setup program byte for byte; on another stub, the same package on that\n"
    "                   stub.\n"
    "                   An identity that mkpackage wrote (Setup... keys) comes back as Setup... keys and\n"
    "                   setup-icon.ico; a stub without mkpackage's mark gives no Setup... keys, and is\n"
    "                   taken to be the stub as it was built.\n"
    "A setup program without a package, or with one Install.exe would call damaged, is refused with\n"
    "Install.exe's words.\n\n"
    "Exit codes: 0 done; 1 a wrong command line; 2 input refused (the manifest, the stub, a setup program\n"
    "without a sound package, a warning with --strict, an output that is an input, a folder that is not\n"
    "empty); 3 a file that cannot be read or written.\n\n"
    "Signing: sign <setup.exe> last, after mkpackage has written it (for example with osslsigncode or\n"
    "signtool). The signature is appended behind the package, and Install.exe finds the package in front of\n"
    "it; anything appended or changed after signing breaks the signature, so a stub signed before mkpackage\n"
    "runs no longer verifies. --list and --extract read signed setup programs too.\n\n";

int Usage(const std::string& problem) {
    std::cerr << "mkpackage: " << problem << "\n" << kUsage;
    return ss::mkpackage::kUsage;
}

int Run(const std::vector<std::string>& args) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage << kHelp << ss::ManifestHelp();
        return ss::mkpackage::kDone;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "mkpackage " << SS_VERSION_TEXT << "\n";
        return ss::mkpackage::kDone;
    }
    if (!args.empty() && args[0] == "--list") {
        if (args.size() != 2) return Usage("--list takes one setup program");
        return ss::mkpackage::List(args[1]);
    }
    if (!args.empty() && args[0] == "--extract") {
        if (args.size() != 3) return Usage("--extract takes a setup program and a folder");
        return ss::mkpackage::Extract(args[1], args[2]);
    }

    std::string stub, out, manifest, arch = "x64";
    bool strict = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if ((arg == "--stub" || arg == "-o" || arg == "--arch") && i + 1 < args.size()) {
            (arg == "--stub" ? stub : arg == "-o" ? out : arch) = args[++i];
        } else if (arg == "--strict") {
            strict = true;
        } else if (!arg.starts_with("-") && manifest.empty()) {
            manifest = arg;
        } else {
            return Usage("unexpected argument '" + arg + "'");
        }
    }
    if (out.empty() || manifest.empty()) {
        std::cerr << kUsage;
        return ss::mkpackage::kUsage;
    }
    const std::optional<std::string> kitStub = ss::mkpackage::KitStubName(arch);
    if (!kitStub) return Usage("--arch takes x64 or x86, not '" + arch + "'");
    if (stub.empty()) {
        std::string missing;
        const std::optional<std::string> found = ss::mkpackage::FindKitStub(*kitStub, missing);
        if (!found) {
            return ss::mkpackage::Fail(ss::mkpackage::kUsage,
                                       "no stub: give --stub <Install.exe>, or keep " + *kitStub +
                                           " beside mkpackage as the kit has it (" + missing + ")");
        }
        stub = *found;
    }
    return ss::mkpackage::Build(stub, out, manifest, strict);
}

} // namespace

int main(int argc, char** argv) {
    return Run(ss::mkpackage::StartUp(argc, argv));
}
