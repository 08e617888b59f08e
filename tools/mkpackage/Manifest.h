#pragma once
// The manifest of mkpackage: one `Key = value` per line, every header field by its name, the documents
// and the install files by local paths. The parser refuses what Install.exe would refuse.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Exception.h"
#include "tools/packagewriter/PackageWriter.h"

namespace ss {

class EManifestError : public Exception {
    using Exception::Exception;
};

// Parses manifest text. Relative paths count from `baseDir`; messages name `sourceName` and the line.
// Document and install files are checked to exist; their contents are read when the package is written.
PackageDescription ParseManifest(std::string_view text, const std::filesystem::path& baseDir,
                                 const std::string& sourceName);

// Reads and parses the manifest file; paths in it count from its folder.
PackageDescription ReadManifest(const std::filesystem::path& path);

// The manifest's documentation, printed by `mkpackage --help`.
std::string_view ManifestHelp();

} // namespace ss
