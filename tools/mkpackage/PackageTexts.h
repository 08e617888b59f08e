#pragma once
// A package's texts and names as mkpackage holds them: as the package stores them, in its encoding. A
// package with the UTF-8 magic holds UTF-8 as the manifest gives it; one with the original magic holds the
// system's ANSI code page, which mkpackage writes and reads as Windows-1252, as it always has. The manifest
// key PackageEncoding picks the one a build writes.
#include <optional>
#include <string>
#include <string_view>

#include "install/package/PackageTrailer.h"
#include "tools/mkpackage/TextEncoding.h"

namespace ss {

inline constexpr std::string_view kPackageEncodingKey = "PackageEncoding";

// The value of PackageEncoding: "utf-8" or "windows-1252".
std::string_view EncodingValue(PackageEncoding encoding);
// Either value, in any letter case; nothing for another.
std::optional<PackageEncoding> EncodingOfValue(std::string_view value);

std::string PackageTextToUtf8(std::string_view text, PackageEncoding encoding);
std::u16string PackageTextToUtf16(std::string_view text, PackageEncoding encoding);
// A UTF-8 text as the package stores it; `unheld` names a character Windows-1252 cannot hold (U+FFFD:
// bad UTF-8).
EncodedText PackageTextFromUtf8(std::string_view utf8, PackageEncoding encoding);
// Nothing for a character the encoding cannot hold.
std::optional<std::string> PackageTextFromUtf16(std::u16string_view text, PackageEncoding encoding);

} // namespace ss
