/*
 * Names the two package encodings for the manifest and converts package texts: the UTF-8 encoding
 * passes through or goes to the UTF-8 helpers, and any other encoding is handled as Windows-1252
 * by the TextEncoding helpers.
 */
#include "tools/mkpackage/PackageTexts.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Utf8Text.h"

namespace ss {

std::string_view EncodingValue(PackageEncoding encoding) {
    return encoding == PackageEncoding::Utf8 ? "utf-8" : "windows-1252";
}

std::optional<PackageEncoding> EncodingOfValue(std::string_view value) {
    for (const PackageEncoding encoding : {PackageEncoding::Utf8, PackageEncoding::SystemAnsi}) {
        const std::string_view known = EncodingValue(encoding);
        const auto sameLetter = [](char a, char b) {
            // Casting to unsigned char keeps std::tolower defined for bytes above 0x7F.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        };
        // The two-range std::equal also requires equal lengths, so "UTF-8" matches but "utf-8 "
        // and "utf" do not.
        if (std::equal(value.begin(), value.end(), known.begin(), known.end(), sameLetter)) return encoding;
    }
    return std::nullopt;
}

std::string PackageTextToUtf8(std::string_view text, PackageEncoding encoding) {
    return encoding == PackageEncoding::Utf8 ? std::string(text) : Cp1252ToUtf8(text);
}

std::u16string PackageTextToUtf16(std::string_view text, PackageEncoding encoding) {
    return encoding == PackageEncoding::Utf8 ? Utf8ToUtf16(text) : Windows1252ToUtf16(text);
}

EncodedText PackageTextFromUtf8(std::string_view utf8, PackageEncoding encoding) {
    if (encoding != PackageEncoding::Utf8) return Utf8ToCp1252(utf8);
    // A UTF-8 package keeps only the valid part before the first bad byte and reports U+FFFD as
    // unheld, e.g. "ab\xFF" stores "ab".
    const size_t bad = InvalidUtf8At(utf8);
    if (bad == std::string_view::npos) return {std::string(utf8), std::nullopt};
    return {std::string(utf8.substr(0, bad)), U'\uFFFD'};
}

std::optional<std::string> PackageTextFromUtf16(std::u16string_view text, PackageEncoding encoding) {
    return encoding == PackageEncoding::Utf8 ? Utf16ToUtf8(text) : Utf16ToWindows1252(text);
}

} // namespace ss
