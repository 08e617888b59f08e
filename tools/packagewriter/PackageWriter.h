#pragma once
// Writes installer packages: from a description (the header, the contents of the documents it announces,
// the install files), and piece by piece for packages of any shape.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "install/package/InstallData.h"
#include "install/package/PackageDocuments.h"
#include "install/package/PackageTrailer.h"

namespace ss {

class Stream;

// The data of a document or an install file: bytes held in memory, or a file read when it is written
// (copied in chunks, so large files are never held whole).
class PackageContent {
public:
    PackageContent() = default;
    static PackageContent Bytes(std::string bytes);
    static PackageContent File(std::string path);

    // Writes the record's int32 size and then the data. A file raises "Cannot open file %s".
    void WriteRecord(Stream& out) const;

private:
    std::string bytes_;
    std::optional<std::string> path_;
};

struct InstallFile {
    std::string name; // stored as it stands: a bad name makes a damaged package
    PackageContent content;
};

// Header words another writer stored where this one stores the plain form, kept so that a package read
// back is written again byte for byte: a switch's whole int32 where it is not 0 or 1, and the negative
// length of an empty text. By field name; fields not named are plain.
using StoredWords = std::map<std::string, int32_t, std::less<>>;

struct PackageDescription {
    TInstallData header;
    std::map<Document, PackageContent> documents; // exactly the documents the header announces
    std::vector<InstallFile> files;               // written in this order; none makes a damaged package
    StoredWords storedWords = {};                 // empty for packages this writer makes
    // What the texts and names above are in; written as the package magic. The writer stores the bytes
    // as they stand.
    PackageEncoding encoding = PackageEncoding::SystemAnsi;
};

// Pieces of the layout, written at the stream's position.
void WritePackageInt(Stream& out, int32_t value);
void WritePackageString(Stream& out, std::string_view text);
// Switches as 0 or 1 and empty texts with length 0, unless `words` says otherwise. Raises ss::Exception
// when a stored word disagrees with the header: a switch's low byte, a text that is not empty, a length
// that is not negative, a field that is neither.
void WritePackageHeader(Stream& out, const TInstallData& header, const StoredWords& words = {});
void WritePackageTrailer(Stream& out, int32_t packageOffset,
                         PackageEncoding encoding = PackageEncoding::SystemAnsi);

// Writes the whole package at the stream's position, which becomes `PackageOffset`. Raises ss::Exception
// when a document the header announces has no content or a content is given for one it does not announce,
// and when the result would reach 2 GiB.
void WritePackage(Stream& out, const PackageDescription& description);

// The stub followed by the package.
std::vector<uint8_t> BuildSetup(const std::vector<uint8_t>& stub, const PackageDescription& description);

// Copies the stub file to `outPath` (created or replaced) and appends the package.
void WriteSetupProgram(const std::string& stubPath, const std::string& outPath,
                       const PackageDescription& description);
// The same from the stub's bytes.
void WriteSetupProgram(const std::vector<uint8_t>& stub, const std::string& outPath,
                       const PackageDescription& description);

} // namespace ss
