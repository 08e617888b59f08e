/*
 * Checks a located package from its header through to its end marker, raising EPackageDamaged with
 * a message naming the first field or record at fault. A Walker confines every read to the bytes
 * between PackageOffset and the end marker. WalkHeader reads the header through the shared field
 * table, and CheckHeaderNames applies the file-name rules. ValidatePackage then skips each
 * announced document and each install file record, returning where the install files begin and how
 * many there are.
 */
#include "install/package/PackageValidator.h"

#include <algorithm>
#include <string_view>

#include "install/package/InstallData.h"
#include "install/package/PackageDocuments.h"
#include "install/package/PackageNames.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/Stream.h"
#include "platform/core/Utf8Text.h"

namespace ss {

namespace {

// Package sizes and offsets are int32, so a stream larger than this is refused before anything is
// walked.
constexpr int64_t kLargestFile = 0x7FFFFFFF;
constexpr int64_t kEndMarkerSize = 4;

[[noreturn]] void Damaged(const std::string& what) {
    throw EPackageDamaged(what);
}

// A name as it can be shown in a message: control bytes replaced, long names shortened (in UTF-8 at a
// character's first byte, so that the message stays well-formed).
std::string Quoted(std::string_view name, PackageEncoding encoding) {
    // A UTF-8 name whose 61st byte continues a character is cut back to that character's first
    // byte. A 70-byte ASCII name shows 60 bytes followed by "...".
    constexpr size_t kShown = 60;
    size_t shownSize = std::min(name.size(), kShown);
    if (encoding == PackageEncoding::Utf8) {
        while (shownSize > 0 && shownSize < name.size() &&
               (static_cast<unsigned char>(name[shownSize]) & 0xC0) == 0x80)
            --shownSize;
    }
    std::string shown;
    for (char c : name.substr(0, shownSize)) {
        const auto byte = static_cast<unsigned char>(c);
        shown.push_back(byte < 0x20 || byte == 0x7F ? '?' : c);
    }
    if (name.size() > shownSize) shown += "...";
    return "\"" + shown + "\"";
}

// A UTF-8 package holds well-formed UTF-8 in every text and name; the system's code page takes any bytes.
void CheckText(const std::string& what, std::string_view text, PackageEncoding encoding) {
    if (encoding == PackageEncoding::Utf8 && !IsValidUtf8(text)) Damaged(what + " is not well-formed UTF-8");
}

void CheckName(const std::string& what, const std::string& name, PackageEncoding encoding) {
    const std::string problem = FileNameProblem(name, encoding);
    if (!problem.empty()) Damaged(what + " " + Quoted(name, encoding) + " " + problem);
}

// Reads forward through [position, limit) and refuses anything that would cross the limit.
class Walker {
public:
    Walker(Stream& stream, int64_t position, int64_t limit)
        : stream_(stream), position_(position), limit_(limit) {}

    int64_t Position() const { return position_; }
    int64_t Remaining() const { return limit_ - position_; }

    int32_t Int(const std::string& what) {
        const int32_t value = PeekInt(what);
        position_ += 4;
        return value;
    }

    int32_t PeekInt(const std::string& what) {
        if (Remaining() < 4) Damaged(what + " runs past the end of the package");
        uint8_t bytes[4];
        // Seeks before every read, so the walker does not depend on where other code left the
        // stream.
        stream_.Seek(position_, SeekOrigin::Begin);
        stream_.ReadBuffer(bytes, 4);
        return DecodeInt32(bytes);
    }

    // A size that is not negative and fits in what remains.
    int32_t Size(const std::string& what) {
        const int32_t size = Int(what);
        // A negative size is reported before Fitting, whose comparison with Remaining would not
        // catch it.
        if (size < 0) Damaged(what + " has a negative size (" + std::to_string(size) + ")");
        return Fitting(what, size);
    }

    // A length of 0 or less is the empty text, with no text bytes: some writers store -1 for it.
    std::string String(const std::string& what) {
        const int32_t length = Int(what);
        if (length <= 0) return {};
        // Fitting runs before the allocation, so a length larger than the rest of the package
        // raises instead of allocating.
        std::string text(static_cast<size_t>(Fitting(what, length)), '\0');
        stream_.Seek(position_, SeekOrigin::Begin);
        stream_.ReadBuffer(text.data(), static_cast<int32_t>(text.size()));
        position_ += static_cast<int64_t>(text.size());
        return text;
    }

    // The data itself is not read: Size has already checked that it fits, so moving past it is
    // enough.
    void SkipData(const std::string& what) { position_ += Size(what); }

private:
    int32_t Fitting(const std::string& what, int32_t count) const {
        // With 10 bytes left, a count of 12 raises; a count of 10 is accepted and leaves nothing.
        if (count > Remaining()) {
            Damaged(what + " (" + std::to_string(count) + " bytes) runs past the end of the package");
        }
        return count;
    }

    Stream& stream_;
    // Only ever moves forward, by non-negative amounts that Fitting or PeekInt has checked, so it
    // never passes limit_.
    int64_t position_;
    int64_t limit_;
};

// Reads the same fields in the same order as ReadInstallData, but bounded by the walker, and
// checks each string in a UTF-8 package.
TInstallData WalkHeader(Walker& walker, PackageEncoding encoding) {
    TInstallData data;
    for (const HeaderField& field : PackageHeaderFields()) {
        const std::string name(field.name);
        switch (field.kind) {
        case HeaderFieldKind::String:
            data.*field.text = walker.String(name);
            CheckText(name, data.*field.text, encoding);
            break;
        case HeaderFieldKind::Colour:
        case HeaderFieldKind::Integer: data.*field.number = walker.Int(name); break;
        case HeaderFieldKind::Switch: data.*field.flag = static_cast<uint8_t>(walker.Int(name) & 0xFF); break;
        }
    }
    return data;
}

void CheckHeaderNames(const TInstallData& data, PackageEncoding encoding) {
    // Title and DesktopLinkName may be empty and are name-checked only when set. The check below
    // guarantees the picture's name is not empty either.
    if (!data.Title.empty()) CheckName("Title", data.Title, encoding);
    if (!data.DesktopLinkName.empty()) CheckName("DesktopLinkName", data.DesktopLinkName, encoding);
    if (data.HasBackgroundImage && data.BackgroundImageFile.empty()) {
        Damaged("HasBackgroundImage is on but BackgroundImageFile is empty");
    }
    for (Document d : PresentDocuments(data))
        CheckName(std::string(DocumentFieldName(d)), DocumentFileName(data, d), encoding);
}

} // namespace

PackageLayout ValidatePackage(Stream& stream, const PackageLocation& location) {
    if (stream.Size() > kLargestFile) Damaged("the file is 2 GiB or larger");
    // The end marker is the four bytes before the trailer: for a package ending at 1000 it starts
    // at 988, and the header must begin before it.
    const int64_t endMarker = location.end - kPackageTrailerSize - kEndMarkerSize;
    if (location.offset < 0 || location.offset >= endMarker) {
        Damaged("PackageOffset " + std::to_string(location.offset) + " lies outside the file");
    }

    Walker walker(stream, location.offset, endMarker);
    const TInstallData data = WalkHeader(walker, location.encoding);
    CheckHeaderNames(data, location.encoding);
    // Documents follow the header in record order as size-prefixed data; only their sizes are
    // checked against the bounds.
    for (Document d : PresentDocuments(data))
        walker.SkipData("the document of " + std::string(DocumentFieldName(d)));

    PackageLayout layout;
    // Where the first install file record begins, directly after the last document.
    layout.firstInstallFile = walker.Position();
    // Records continue until the walker reaches the end marker exactly; a record crossing it
    // raises from the Walker.
    while (walker.Remaining() > 0) {
        const std::string record = "install file " + std::to_string(layout.installFileCount + 1);
        // A name is never empty, so a length of -1 here can only be the end marker.
        if (walker.PeekInt(record) == kPackageEndMarker) {
            // A marker with no install file before it leaves the loop, so the check below reports
            // the empty package.
            if (layout.installFileCount == 0) break;
            Damaged("the end marker at " + std::to_string(walker.Position()) + " is followed by more data");
        }
        const std::string name = walker.String(record + " name");
        CheckText(record + " name", name, location.encoding);
        CheckName(record + " name", name, location.encoding);
        // The quoted name labels the size, so an oversized file is reported by its name.
        walker.SkipData(record + " " + Quoted(name, location.encoding));
        ++layout.installFileCount;
    }
    if (layout.installFileCount == 0) Damaged("the package holds no install file");
    // A second walker over just the four marker bytes, since the first stops where they begin.
    Walker marker(stream, endMarker, endMarker + kEndMarkerSize);
    if (marker.Int("the end marker") != kPackageEndMarker) Damaged("the end marker is missing");
    return layout;
}

} // namespace ss
