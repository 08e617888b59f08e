/*
 * Finds a package from its eight-byte trailer, first at the very end of the stream and otherwise
 * in front of a signed file's certificate table. FindPackageTrailer reads the magic and then
 * PackageOffset with positioned reads. LocatePackage falls back to FindCertificateTable, and
 * EndBeforePadding turns the table's offset into the end the trailer should close at.
 */
#include "install/package/PackageTrailer.h"

#include <algorithm>

#include "install/package/SignedFile.h"
#include "platform/core/Exception.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/Stream.h"

namespace ss {

namespace {

int32_t ReadInt32At(Stream& stream, int64_t position) {
    uint8_t bytes[4];
    // A negative position or a seek that lands elsewhere raises the same error as a short read.
    if (position < 0 || stream.Seek(position, SeekOrigin::Begin) != position)
        throw EReadError("Stream read error");
    stream.ReadBuffer(bytes, 4);
    return DecodeInt32(bytes);
}

// Where the signed content ends: the table's offset less its alignment padding. The magic's last byte is
// not zero, so the padding is exactly the zero bytes in front of the table.
int64_t EndBeforePadding(Stream& stream, int64_t tableOffset) {
    constexpr int64_t kLargestPadding = 7;
    // At most seven bytes are inspected, fewer near the start of the stream; for a table at 1000
    // these are bytes 993 to 999.
    const int64_t from = std::max<int64_t>(0, tableOffset - kLargestPadding);
    uint8_t bytes[kLargestPadding] = {};
    const auto count = static_cast<int32_t>(tableOffset - from);
    // If those bytes cannot be read, the table offset itself is taken as the end, as though there
    // were no padding.
    if (stream.Seek(from, SeekOrigin::Begin) != from || stream.Read(bytes, count) != count)
        return tableOffset;
    int64_t end = tableOffset;
    while (end > from && bytes[end - from - 1] == 0) --end;
    return end;
}

} // namespace

std::optional<PackageLocation> FindPackageTrailer(Stream& stream, int64_t end) {
    const int32_t magic = ReadInt32At(stream, end - 4);
    if (magic != kPackageMagic && magic != kUtf8PackageMagic) return std::nullopt;
    const PackageEncoding encoding =
        magic == kUtf8PackageMagic ? PackageEncoding::Utf8 : PackageEncoding::SystemAnsi;
    // PackageOffset is read only after a magic matched, from the four bytes before the magic.
    return PackageLocation{ReadInt32At(stream, end - kPackageTrailerSize), end, encoding};
}

std::optional<PackageLocation> LocatePackage(Stream& stream) {
    // A signed file ends in its certificate table, so the magic check fails here and the table is
    // looked for next.
    if (auto location = FindPackageTrailer(stream, stream.Size())) return location;
    const std::optional<CertificateTable> table = FindCertificateTable(stream);
    if (!table) return std::nullopt;
    const int64_t end = EndBeforePadding(stream, table->offset);
    // An end too short for a trailer yields no package, not the read error ReadInt32At would
    // raise.
    if (end < kPackageTrailerSize) return std::nullopt;
    return FindPackageTrailer(stream, end);
}

} // namespace ss
