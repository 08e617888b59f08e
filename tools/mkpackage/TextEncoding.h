#pragma once
// The encodings mkpackage meets besides UTF-8, how it holds every text and path (and how Notepad saves):
// Windows-1252, what a package with the original magic holds, and UTF-16, what the version resource holds.
// Windows maps each of the 256 bytes of Windows-1252 to one character (the five it leaves undefined, 0x81
// 0x8D 0x8F 0x90 0x9D, to U+0081 and so on), so a stored text goes to UTF-8 and back unchanged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ss {

std::string Cp1252ToUtf8(std::string_view bytes);

struct EncodedText {
    std::string bytes;              // complete only when nothing is unheld
    std::optional<char32_t> unheld; // the first character the encoding cannot hold (U+FFFD: bad UTF-8)
};
EncodedText Utf8ToCp1252(std::string_view utf8);

// UTF-16 and Windows-1252 (every Windows-1252 character lies in the basic plane). Nothing when a
// character has no Windows-1252 byte.
std::u16string Windows1252ToUtf16(std::string_view bytes);
std::optional<std::string> Utf16ToWindows1252(std::u16string_view text);

// UTF-16 and well-formed UTF-8; a byte that is not UTF-8 becomes U+FFFD. Nothing for UTF-16 with a lone
// surrogate, which UTF-8 cannot hold.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

// "U+4E2D".
std::string CodePointName(char32_t character);

// The text for a message: control characters (C0, DEL, C1) and bytes that are not UTF-8 written as \xHH,
// so that nothing is cut short or reaches the terminal as a control sequence.
std::string PrintableText(std::string_view text);

} // namespace ss
