/*
 * Converts names between UTF-8 and Windows-1252 with its own tables: bytes 0x80 to 0x9F go through
 * kHighControls, and every other byte is the character of the same number. StoredNameOf decodes
 * strictly and maps each character to its byte, keeping input that is not UTF-8 as it stands;
 * Utf8OfStoredName maps every byte to its character and encodes that.
 */
#include "tools/mkpackage/StoredNames.h"

#include <array>
#include <cstdint>

namespace ss {

namespace {

// Windows-1252's characters for the bytes 0x80 to 0x9F; the others are Latin-1's, the code point of the
// byte itself.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CharacterOfByte(uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

std::optional<char> ByteOfCharacter(char32_t c) {
    // ASCII and 0xA0 to 0xFF map to themselves, e.g. U+00E9 to 0xE9; anything else is looked up in
    // the table, and a character that is not found there has no byte.
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return static_cast<char>(c);
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// The characters of a UTF-8 text; nothing when it is not UTF-8 (overlong forms and surrogates included).
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        // A lead byte of the form 10xxxxxx or 11111xxx, or a sequence that runs past the end,
        // makes the whole text not UTF-8.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return std::nullopt;
        // The mask keeps the lead's payload bits: for C3 A9, 0xC3 & 0x1F is 0x03, and the loop
        // then gives 0x03 << 6 | 0x29 = U+00E9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // kSmallest rejects overlong forms, such as C0 80 for U+0000.
        if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return std::nullopt;
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::optional<std::string> StoredNameOf(std::string_view name) {
    const std::optional<std::u32string> characters = DecodeUtf8(name);
    if (!characters) return std::string(name);
    std::string stored;
    for (char32_t c : *characters) {
        const std::optional<char> byte = ByteOfCharacter(c);
        if (!byte) return std::nullopt;
        stored += *byte;
    }
    return stored;
}

std::string Utf8OfStoredName(std::string_view stored) {
    std::string utf8;
    for (char byte : stored) AppendUtf8(utf8, CharacterOfByte(static_cast<uint8_t>(byte)));
    return utf8;
}

} // namespace ss
