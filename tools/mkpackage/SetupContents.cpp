/*
 * Reads what a setup program holds without loading its stored data: it locates and validates the
 * package, reads the stub's PE headers and certificate table, then walks the package from its
 * header through each present document record and each install file record. For each record it
 * keeps only where the data lies and its size.
 */
#include "tools/mkpackage/SetupContents.h"

#include <cstdio>

#include "install/package/PackageReaders.h"
#include "install/package/PackageValidator.h"
#include "platform/core/Stream.h"

namespace ss {

namespace {

// Reads the length word, notes where the data starts and seeks past it, leaving the stream on the
// next record.
StoredData SkipRecord(Stream& stream) {
    StoredData data;
    data.size = ReadPackageInt(stream);
    data.offset = stream.Position();
    stream.Seek(data.size, SeekOrigin::Current);
    return data;
}

// The header as ReadInstallData reads it, and every word not stored the plain way.
void ReadHeader(Stream& stream, SetupContents& contents) {
    const int64_t start = stream.Position();
    contents.header = ReadInstallData(stream);
    // Rewinds so the loop walks the same words ReadInstallData just consumed, this time noting how
    // each was stored.
    stream.SetPosition(start);
    for (const HeaderField& field : PackageHeaderFields()) {
        const int32_t word = ReadPackageInt(stream);
        switch (field.kind) {
        case HeaderFieldKind::String:
            if (word < 0) contents.storedWords[std::string(field.name)] = word;
            // A negative length is kept in storedWords and read as an empty text, so no text bytes
            // are skipped for it.
            stream.Seek(std::max(word, 0), SeekOrigin::Current);
            break;
        case HeaderFieldKind::Colour:
        case HeaderFieldKind::Integer: break;
        case HeaderFieldKind::Switch:
            if (word != 0 && word != 1) contents.storedWords[std::string(field.name)] = word;
            break;
        }
    }
}

} // namespace

SetupContents ReadSetupContents(Stream& stream) {
    SetupContents contents;
    contents.fileSize = stream.Size();
    std::optional<PackageLocation> location;
    try {
        location = LocatePackage(stream);
    } catch (const EReadError&) {
        // Shorter than a trailer.
    }
    // A file too short for a trailer gets the same refusal as one without the magic.
    if (!location) throw ENoPackage("it carries no setup package");
    contents.location = *location;
    const PackageLayout layout = ValidatePackage(stream, *location);
    contents.stub = ReadPeHeaders(stream);
    contents.signature = FindCertificateTable(stream);

    stream.SetPosition(location->offset);
    ReadHeader(stream, contents);
    for (Document document : PresentDocuments(contents.header))
        contents.documents.push_back({document, SkipRecord(stream)});
    // The install file count comes from the validator's layout, not from the header.
    for (int32_t i = 0; i < layout.installFileCount; ++i) {
        std::string name = ReadPackageString(stream);
        contents.installFiles.push_back({std::move(name), SkipRecord(stream)});
    }
    return contents;
}

std::string DescribeStub(const std::optional<PeHeaders>& stub) {
    if (!stub) return "not a Windows program";
    std::string kind = stub->kind == kPe32 ? "PE32" : "PE32+";
    if (stub->machine == kMachineI386) return kind + " i386";
    if (stub->machine == kMachineAmd64) return kind + " x86-64";
    char machine[16];
    std::snprintf(machine, sizeof machine, "0x%04X", stub->machine);
    return kind + " machine " + machine;
}

} // namespace ss
