#pragma once
// Manifest texts are Windows-1252 (ANSI) bytes; the version resource holds UTF-16. Bytes 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D, which the code page leaves unassigned, map to the code points of the same number, as
// Windows' own conversion maps them, so every byte goes there and back.
#include <optional>
#include <string>
#include <string_view>

namespace ss {

std::u16string Windows1252ToUtf16(std::string_view text);

// Nothing when a character has no Windows-1252 byte.
std::optional<std::string> Utf16ToWindows1252(std::u16string_view text);

} // namespace ss
