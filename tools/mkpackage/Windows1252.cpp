/*
 * Converts between Windows-1252 bytes and UTF-16 one unit per byte: bytes 0x80 to 0x9F go through
 * kHighControls, and every other byte keeps its value as the code point. The reverse direction
 * searches the same table first, and fails on the first unit that has no byte.
 */
#include "tools/mkpackage/Windows1252.h"

#include <algorithm>
#include <array>

namespace ss {

namespace {

// The characters of bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

std::u16string Windows1252ToUtf16(std::string_view text) {
    std::u16string wide;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A byte below 0x80 or from 0xA0 up keeps its value as the code point.
        wide.push_back(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80]
                                                   : static_cast<char16_t>(byte));
    }
    return wide;
}

std::optional<std::string> Utf16ToWindows1252(std::u16string_view text) {
    std::string narrow;
    for (char16_t unit : text) {
        const auto high = std::find(kHighControls.begin(), kHighControls.end(), unit);
        if (high != kHighControls.end()) {
            narrow.push_back(static_cast<char>(0x80 + (high - kHighControls.begin())));
        } else if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            narrow.push_back(static_cast<char>(unit));
        } else {
            return std::nullopt;
        }
    }
    // Empty input gives an empty string, not nothing.
    return narrow;
}

} // namespace ss
