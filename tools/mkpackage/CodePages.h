#pragma once
// Reading text in a Windows code page: Windows-1252, in which a manifest that is not UTF-8 is read unless
// --codepage names another (an older Notepad saves "ANSI" in the system's code page), and which packages
// with the original magic hold for mkpackage. Our own tables (CodePageTables.h) make every system read
// alike.
#include <optional>
#include <string>
#include <string_view>

#include "tools/mkpackage/CodePageTables.h"

namespace ss {

inline constexpr int kWindows1252 = 1252;

// Nothing for a code page mkpackage has no table of.
const CodePageTable* FindCodePage(int number);
const CodePageTable& Windows1252CodePage();

// "874, 932, 936, ...": the numbers FindCodePage knows, in order.
std::string KnownCodePages();

struct CodePageText {
    std::string utf8; // the text up to `undefinedAt`
    // The first bytes the code page has no character for: where they start and how many (a lead byte
    // counts with the byte after it); npos when there are none.
    size_t undefinedAt = std::string::npos;
    size_t undefinedLength = 0;
    bool cutShort = false; // they are a lead byte that ends the text
};
CodePageText CodePageToUtf8(const CodePageTable& codePage, std::string_view bytes);

// The character a single-byte code page gives `byte`, and the byte it gives `character` (nothing when it
// has none). Windows-1252 defines all 256 bytes.
char16_t SingleByteCharacter(const CodePageTable& codePage, unsigned char byte);
std::optional<unsigned char> SingleByteOf(const CodePageTable& codePage, char32_t character);

} // namespace ss
