// mkpackage: builds a setup program from Install.exe (the stub) and a manifest; lists what a setup
// program holds; extracts its package into a folder that builds it again.
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Version.h"
#include "tools/mkpackage/CodePages.h"
#include "tools/mkpackage/Commands.h"
#include "tools/mkpackage/HostSystem.h"
#include "tools/mkpackage/KitStub.h"
#include "tools/mkpackage/Manifest.h"

namespace {

// Printed after every command-line error, and before the full help.
const char* const kUsage =
    "usage: mkpackage [--stub <Install.exe> | --arch x64|x86] -o <setup.exe> [--strict] [--codepage N]\n"
    "                 <manifest>\n"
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
    "                   The package stores its texts and names in UTF-8, exactly as the manifest gives\n"
    "                   them, unless the manifest says PackageEncoding = windows-1252 (see Encoding below).\n"
    "--codepage N       reads a manifest that is not UTF-8 in the Windows code page N instead of\n"
    "                   Windows-1252 (1252), as an older Notepad saves \"ANSI\" in the system's code page:\n"
    "                   874 (Thai), 1250 to 1258, 932 (Japanese), 936 (Chinese, simplified), 949 (Korean),\n"
    "                   950 (Chinese, traditional). mkpackage reads them through its own tables, the same\n"
    "                   on every system. Bytes the code page has no character for are an error naming the\n"
    "                   line. A manifest that is UTF-8 is read as UTF-8 whatever --codepage says.\n"
    "--list             prints what <setup.exe> holds: the stub's size and kind (PE32 i386, PE32+ x86-64),\n"
    "                   where the package lies, the encoding of its texts (UTF-8, or the system's ANSI\n"
    "                   code page, as packages held them before, shown as Windows-1252), whether the file\n"
    "                   is signed, every header field as a manifest line, each document and install file\n"
    "                   with its size, and the identity the stub shows Windows: its icon's images, its\n"
    "                   version numbers and texts.\n"
    "--extract          writes the package of <setup.exe> into <empty folder> (made when missing): the\n"
    "                   manifest setup.manifest (UTF-8, with the package's PackageEncoding), the documents\n"
    "                   in documents/, the install files in files/ (a name already taken, compared as\n"
    "                   Windows compares names, goes to 'files (2)/' and so on). mkpackage --stub <the same\n"
    "                   stub> on that manifest gives the same setup program byte for byte; on another\n"
    "                   stub, the same package on that stub.\n"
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

// The number of a code page mkpackage has a table of.
std::optional<int> KnownCodePage(const std::string& text) {
    // from_chars rejects a sign, blanks and an empty text, and the end check rejects trailing
    // characters. So "1252x" fails, as does any number FindCodePage has no table for.
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !ss::FindCodePage(number))
        return std::nullopt;
    return number;
}

// Prints the problem, then the usage, and returns the exit code for a wrong command line.
int Usage(const std::string& problem) {
    std::cerr << "mkpackage: " << problem << "\n" << kUsage;
    return ss::mkpackage::kUsage;
}

int Run(const std::vector<std::string>& args) {
    // Help is recognised only as the first argument, and any arguments after it are ignored.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage << kHelp << ss::ManifestHelp();
        return ss::mkpackage::kDone;
    }
    // --version counts only when it stands alone; with other arguments it falls through to the
    // build parsing and is refused there as an unexpected argument.
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "mkpackage " << SS_VERSION_TEXT << "\n";
        return ss::mkpackage::kDone;
    }
    // --list and --extract must come first and take an exact number of arguments. Anywhere else
    // they are unexpected arguments.
    if (!args.empty() && args[0] == "--list") {
        if (args.size() != 2) return Usage("--list takes one setup program");
        return ss::mkpackage::List(args[1]);
    }
    if (!args.empty() && args[0] == "--extract") {
        if (args.size() != 3) return Usage("--extract takes a setup program and a folder");
        return ss::mkpackage::Extract(args[1], args[2]);
    }

    ss::mkpackage::BuildRequest request;
    // x64 is the default kit stub when neither --arch nor --stub is given.
    std::string arch = "x64";
    // A reference into the request, so setting stub here fills request.stub, which Build reads.
    std::string& stub = request.stub;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option given as the last argument, with no value after it, fails the condition and
        // ends up as an unexpected argument. When an option repeats, its last value wins.
        if ((arg == "--stub" || arg == "-o" || arg == "--arch") && i + 1 < args.size()) {
            (arg == "--stub" ? stub : arg == "-o" ? request.out : arch) = args[++i];
        } else if (arg == "--codepage" && i + 1 < args.size()) {
            // args[++i] moves past the value, so the message below quotes args[i], the rejected
            // value itself.
            const std::optional<int> codePage = KnownCodePage(args[++i]);
            if (!codePage) {
                return Usage("--codepage takes a code page mkpackage has a table of (" +
                             ss::KnownCodePages() + "), not '" + args[i] + "'");
            }
            request.codePage = *codePage;
        } else if (arg == "--strict") {
            request.strict = true;
        } else if (!arg.starts_with("-") && request.manifest.empty()) {
            request.manifest = arg;
        } else {
            return Usage("unexpected argument '" + arg + "'");
        }
    }
    // A missing -o or manifest prints only the usage, with no problem line.
    if (request.out.empty() || request.manifest.empty()) {
        std::cerr << kUsage;
        return ss::mkpackage::kUsage;
    }
    // The arch is checked even when --stub is given, so a wrong --arch is refused either way. This
    // check comes after the -o and manifest check.
    const std::optional<std::string> kitStub = ss::mkpackage::KitStubName(arch);
    if (!kitStub) return Usage("--arch takes x64 or x86, not '" + arch + "'");
    if (stub.empty()) {
        std::string missing;
        // FindKitStub fills missing with the text that the failure message quotes.
        const std::optional<std::string> found = ss::mkpackage::FindKitStub(*kitStub, missing);
        if (!found) {
            return ss::mkpackage::Fail(ss::mkpackage::kUsage,
                                       "no stub: give --stub <Install.exe>, or keep " + *kitStub +
                                           " beside mkpackage as the kit has it (" + missing + ")");
        }
        // From here on, the request names the stub found beside mkpackage.
        stub = *found;
    }
    return ss::mkpackage::Build(request);
}

} // namespace

// Run's result is the process exit code.
int main(int argc, char** argv) {
    return Run(ss::mkpackage::StartUp(argc, argv));
}
