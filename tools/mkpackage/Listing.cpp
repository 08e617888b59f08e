/*
 * Renders the text of mkpackage --list from parsed SetupContents: a summary of sizes, encoding and
 * signature, then the header as manifest lines from HeaderLines, then each document and each
 * install file. Names are formatted as manifest values in the package's encoding, so they read as
 * a manifest would write them.
 */
#include "tools/mkpackage/Listing.h"

#include <iomanip>
#include <sstream>

#include "tools/mkpackage/HeaderLines.h"
#include "tools/mkpackage/ManifestValue.h"

namespace ss {

namespace {

// Keys are left-aligned and padded to this width; a longer key simply pushes its value to the
// right.
constexpr int kKeyWidth = 20;

std::string Bytes(int64_t count) {
    // Only a count of exactly 1 takes the singular, so 0 prints as "0 bytes".
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

std::string_view EncodingDescription(PackageEncoding encoding) {
    return encoding == PackageEncoding::Utf8 ? "UTF-8"
                                             : "the system's ANSI code page, as written before texts could "
                                               "be UTF-8 (shown as Windows-1252)";
}

} // namespace

std::string ListSetup(const SetupContents& contents) {
    std::ostringstream out;
    const PackageLocation& at = contents.location;
    // The stub's size is the package's start offset, and the package's size is its end minus its
    // start, e.g. offsets 120000 to 150000 give 30000 bytes.
    out << "setup program  " << Bytes(contents.fileSize) << "\n"
        << "stub           " << Bytes(at.offset) << ", " << DescribeStub(contents.stub) << "\n"
        << "package        " << Bytes(at.end - at.offset) << " from offset " << at.offset << " to " << at.end
        << "\n"
        << "encoding       " << EncodingDescription(at.encoding) << "\n"
        << "signed         ";
    if (contents.signature) {
        out << "yes: a certificate table of " << Bytes(contents.signature->size) << " at offset "
            << contents.signature->offset << "\n";
    } else {
        out << "no\n";
    }

    out << "\nheader\n";
    const PackageEncoding encoding = at.encoding;
    // HeaderLines receives this lambda to look up each document's stored file name in the header.
    const auto storedName = [&](Document d) { return DocumentFileName(contents.header, d); };
    for (const auto& [key, value] :
         HeaderLines(contents.header, contents.storedWords, encoding, storedName)) {
        // The blank after "=" is written only for a non-empty value, so an empty key ends in "="
        // with nothing after it.
        out << "  " << std::left << std::setw(kKeyWidth) << key << " =" << (value.empty() ? "" : " ") << value
            << "\n";
    }

    // ": none" on the heading stands for an empty documents list; install files get no such note.
    out << "\ndocuments" << (contents.documents.empty() ? ": none" : "") << "\n";
    for (const StoredDocument& d : contents.documents) {
        out << "  " << std::left << std::setw(kKeyWidth) << DocumentFieldName(d.document) << " "
            << FormatManifestText(DocumentFileName(contents.header, d.document), encoding) << ", "
            << Bytes(d.data.size) << "\n";
    }
    out << "\ninstall files\n";
    for (const StoredInstallFile& file : contents.installFiles)
        out << "  " << FormatManifestText(file.name, encoding) << ", " << Bytes(file.data.size) << "\n";
    return out.str();
}

} // namespace ss
