#pragma once
// The manifest of mkpackage: one `Key = value` per line, every header field by its name, the documents
// and the install files by local paths. The parser refuses what Install.exe would refuse; what it would
// accept but is likely a mistake is left to the checks (ManifestChecks.h).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exception.h"
#include "tools/mkpackage/CodePages.h"
#include "tools/mkpackage/SetupKeys.h"
#include "tools/packagewriter/PackageWriter.h"

namespace ss {

class EManifestError : public Exception {
    using Exception::Exception;
};

// The manifest, or a file it names, cannot be read: missing, a folder, or unreadable.
class EManifestUnreadable : public EManifestError {
    using EManifestError::EManifestError;
};

struct Manifest {
    std::string source;         // the name messages give it
    PackageDescription package; // texts and names in the package's encoding, as the package stores them
    std::map<std::string, int, std::less<>> keyLines;    // the line of each header key given
    std::vector<int> fileLines;                          // the line of each install file, in order
    std::map<Document, std::filesystem::path> documents; // the local file of each document present
    std::vector<std::filesystem::path> files;            // the local file of each install file
    SetupKeyValues setupKeys;                            // the setup program's identity, as given
};

// Parses manifest text: UTF-8 when it is well-formed UTF-8 (a leading byte order mark is skipped),
// otherwise the ANSI code page `ansi`, in which bytes it has no character for are an error naming the
// line. Texts and names are stored in the encoding PackageEncoding names: UTF-8 as given (the default), or
// Windows-1252, in which a character it cannot hold is an error. Relative paths count from `baseDir`;
// messages name `sourceName` and the line. Document and install files are checked to exist; their contents
// are read when the package is written.
Manifest ParseManifest(std::string_view text, const std::filesystem::path& baseDir,
                       const std::string& sourceName, const CodePageTable& ansi = Windows1252CodePage());

// Reads and parses the manifest file; paths in it count from its folder.
Manifest ReadManifest(const std::filesystem::path& path, const CodePageTable& ansi = Windows1252CodePage());

// The manifest's documentation, printed by `mkpackage --help`.
std::string_view ManifestHelp();

} // namespace ss
