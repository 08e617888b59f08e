/*
 * Converts between UTF-8, UTF-16 and Windows-1252, and escapes text for messages. Windows-1252
 * goes through the code page table from CodePages in both directions. UTF-8 is read with
 * NextUtf8Character, which these loops rely on to move `at` past each character or bad byte.
 */
#include "tools/mkpackage/TextEncoding.h"

#include <cstdio>

#include "platform/core/Utf8Text.h"
#include "tools/mkpackage/CodePages.h"

namespace ss {

namespace {

void AppendEscape(std::string& out, unsigned value) {
    char escape[8];
    // The escape always has two hex digits here, since callers pass a byte or a code point below
    // 0xA0, e.g. ESC gives \x1B.
    std::snprintf(escape, sizeof escape, "\\x%02X", value);
    out += escape;
}

// With first 0xD800 this tests the high surrogates D800 to DBFF; with 0xDC00 it tests the low ones
// DC00 to DFFF.
bool IsSurrogate(char32_t unit, char32_t first) {
    return unit >= first && unit < first + 0x400;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    return CodePageToUtf8(Windows1252CodePage(), bytes).utf8;
}

EncodedText Utf8ToCp1252(std::string_view utf8) {
    EncodedText result;
    result.bytes.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const char32_t character = NextUtf8Character(utf8, at).value_or(U'\uFFFD');
        const std::optional<unsigned char> byte = SingleByteOf(Windows1252CodePage(), character);
        if (!byte) {
            result.unheld = character;
            // Stops at the first character without a byte, so bytes hold only the text before it.
            break;
        }
        result.bytes += static_cast<char>(*byte);
    }
    return result;
}

std::u16string Windows1252ToUtf16(std::string_view bytes) {
    std::u16string wide;
    wide.reserve(bytes.size());
    for (char c : bytes)
        wide.push_back(SingleByteCharacter(Windows1252CodePage(), static_cast<unsigned char>(c)));
    return wide;
}

std::optional<std::string> Utf16ToWindows1252(std::u16string_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t unit : text) {
        const std::optional<unsigned char> byte = SingleByteOf(Windows1252CodePage(), unit);
        if (!byte) return std::nullopt;
        narrow.push_back(static_cast<char>(*byte));
    }
    return narrow;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string wide;
    wide.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const char32_t character = NextUtf8Character(utf8, at).value_or(U'\uFFFD');
        if (character < 0x10000) {
            wide.push_back(static_cast<char16_t>(character));
        } else {
            // E.g. U+1F600: 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF = 0x200 gives DE00.
            wide.push_back(static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
        }
    }
    return wide;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        // A low surrogate reached here did not follow a high one, so it stands alone.
        if (IsSurrogate(character, 0xDC00)) return std::nullopt;
        if (IsSurrogate(character, 0xD800)) {
            if (i + 1 == text.size() || !IsSurrogate(text[i + 1], 0xDC00)) return std::nullopt;
            character = 0x10000 + ((character - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        AppendUtf8(utf8, character);
    }
    return utf8;
}

std::string CodePointName(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

std::string PrintableText(std::string_view text) {
    std::string printable;
    printable.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const std::optional<char32_t> character = NextUtf8Character(text, at);
        if (!character) {
            AppendEscape(printable, static_cast<unsigned char>(text[start]));
        } else if (*character < 0x20 || (*character >= 0x7F && *character < 0xA0)) {
            AppendEscape(printable, static_cast<unsigned>(*character));
        } else {
            printable.append(text.substr(start, at - start));
        }
    }
    return printable;
}

} // namespace ss
