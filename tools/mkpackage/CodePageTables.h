#pragma once
// The Windows code pages mkpackage reads a manifest in when it is not UTF-8: for each, the characters of
// the bytes 0x80 to 0xFF (the bytes below are ASCII in all of them) and, for a double-byte code page, the
// characters of its two-byte sequences. Generated once from Python's codecs and committed
// (tools/generate/code_page_tables.py), so that the Linux and the Windows mkpackage read alike.
#include <cstdint>
#include <span>

namespace ss {

inline constexpr char16_t kNoCharacter = 0xFFFF; // the code page defines no character here
inline constexpr char16_t kLeadByte = 0xFFFE;    // the byte starts a two-byte sequence

struct CodePageTable {
    int number;
    const char16_t* high; // 128 entries, for the bytes 0x80 to 0xFF: a character, kNoCharacter or kLeadByte
    // Double-byte code pages: the trail bytes a row covers, and one row for each lead byte, in the order
    // of the lead bytes, with the character (or kNoCharacter) of each trail byte. Single-byte: 0, 0, none.
    uint8_t firstTrail;
    uint8_t lastTrail;
    const char16_t* pairs;
};

std::span<const CodePageTable> CodePageTables();

} // namespace ss
