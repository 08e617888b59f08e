#pragma once
// The package trailer: `PackageOffset` and the package magic in the last eight bytes of the package.
#include <cstdint>
#include <optional>

namespace ss {

class Stream;

// How a package's texts and names are encoded. The package magic says it: a package with the original
// magic holds its texts in the ANSI code page of the system that runs it (every package written before
// texts could be UTF-8, and any written by another tool from the original layout); one with the UTF-8
// magic holds UTF-8. Apart from the magic both layouts are the same, byte for byte.
enum class PackageEncoding { SystemAnsi, Utf8 };

inline constexpr int32_t kPackageMagic = static_cast<int32_t>(0xFFEEFFEEu);
inline constexpr int32_t kUtf8PackageMagic = static_cast<int32_t>(0xFFEEFF08u);
inline constexpr int32_t kPackageEndMarker = -1;
inline constexpr int64_t kPackageTrailerSize = 8;

constexpr int32_t PackageMagic(PackageEncoding encoding) {
    return encoding == PackageEncoding::Utf8 ? kUtf8PackageMagic : kPackageMagic;
}

struct PackageLocation {
    int64_t offset = 0; // PackageOffset: absolute position of the header's first byte
    int64_t end = 0;    // position just after the package magic
    PackageEncoding encoding = PackageEncoding::SystemAnsi;
};

// Looks for a trailer ending at `end`: the magic in the 4 bytes before `end`, `PackageOffset` in the 4
// bytes before those; either magic is a package, and says its encoding. Taking the end as a parameter lets a
// caller look in front of data appended after the package (such as the certificate table of a signed file).
// Returns nothing when the magic does not match; raises "Stream read error" when fewer than 4 bytes can be
// read for either value.
std::optional<PackageLocation> FindPackageTrailer(Stream& stream, int64_t end);

// The trailer at the very end of the stream; failing that, in a signed file, the trailer directly in front
// of the certificate table that closes the file, past the up to 7 zero bytes that align the table. Raises
// "Stream read error" when the stream is shorter than 4 bytes; a malformed signed file has no package.
std::optional<PackageLocation> LocatePackage(Stream& stream);

} // namespace ss
