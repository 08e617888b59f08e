/*
 * Decodes code-page bytes to UTF-8 and maps single bytes to and from characters, all through
 * CodePageTable entries: a byte below 0x80 stands for itself, a higher byte is looked up in
 * `high`, and a lead byte together with the byte after it indexes `pairs`. Decoding stops at the
 * first bytes without a character and reports where they start. FindCodePage searches the tables
 * in order, and Windows1252CodePage looks its table up once and keeps it.
 */
#include "tools/mkpackage/CodePages.h"

#include <algorithm>
#include <vector>

#include "platform/core/Utf8Text.h"

namespace ss {

namespace {

// The row of a lead byte: the lead bytes below it each have one.
size_t RowOfLead(const CodePageTable& codePage, unsigned char lead) {
    // Rows exist only for lead bytes, in byte order, so a lead's row is the count of kLeadByte
    // entries before it in `high`; for example, if 0x81 and 0x82 are the only lead bytes below
    // 0x83, lead 0x83 gets row 2.
    return static_cast<size_t>(std::count(codePage.high, codePage.high + (lead - 0x80), kLeadByte));
}

// The character of a two-byte sequence; kNoCharacter when the code page defines none.
char16_t PairCharacter(const CodePageTable& codePage, unsigned char lead, unsigned char trail) {
    if (trail < codePage.firstTrail || trail > codePage.lastTrail) return kNoCharacter;
    // A row holds one entry per trail byte from firstTrail to lastTrail; for example, trails 0x40
    // to 0xFE give a width of 191, so trail 0x41 in row 2 is entry 2 * 191 + 1 = 383.
    const size_t width = codePage.lastTrail - codePage.firstTrail + 1u;
    return codePage.pairs[RowOfLead(codePage, lead) * width + (trail - codePage.firstTrail)];
}

} // namespace

const CodePageTable* FindCodePage(int number) {
    for (const CodePageTable& table : CodePageTables()) {
        if (table.number == number) return &table;
    }
    return nullptr;
}

const CodePageTable& Windows1252CodePage() {
    // The lookup runs on the first call only, and later calls return the same reference.
    static const CodePageTable& table = *FindCodePage(kWindows1252);
    return table;
}

std::string KnownCodePages() {
    std::vector<int> numbers;
    for (const CodePageTable& table : CodePageTables()) numbers.push_back(table.number);
    std::sort(numbers.begin(), numbers.end());
    std::string list;
    // A separator goes before every number but the first, so {1252, 874} sorts and joins to "874,
    // 1252".
    for (int number : numbers) list += (list.empty() ? "" : ", ") + std::to_string(number);
    return list;
}

CodePageText CodePageToUtf8(const CodePageTable& codePage, std::string_view bytes) {
    CodePageText text;
    text.utf8.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        char16_t character = byte < 0x80 ? byte : codePage.high[byte - 0x80];
        size_t length = 1;
        if (character == kLeadByte) {
            // A lead byte that is the last byte of the input has no trail: its length stays 1,
            // cutShort is set, and it is reported as undefined.
            length = std::min<size_t>(2, bytes.size() - at);
            text.cutShort = length == 1;
            character = text.cutShort
                            ? kNoCharacter
                            : PairCharacter(codePage, byte, static_cast<unsigned char>(bytes[at + 1]));
        }
        // The output stops at the first undefined character: utf8 keeps only what came before it,
        // and the rest of the input is not read.
        if (character == kNoCharacter) {
            text.undefinedAt = at;
            text.undefinedLength = length;
            return text;
        }
        AppendUtf8(text.utf8, character);
        at += length;
    }
    return text;
}

char16_t SingleByteCharacter(const CodePageTable& codePage, unsigned char byte) {
    return byte < 0x80 ? byte : codePage.high[byte - 0x80];
}

std::optional<unsigned char> SingleByteOf(const CodePageTable& codePage, char32_t character) {
    if (character < 0x80) return static_cast<unsigned char>(character);
    // The two marker values are refused so that they can never match a lead-byte slot or an
    // undefined slot in `high`.
    if (character == kNoCharacter || character == kLeadByte) return std::nullopt;
    // The first byte holding the character wins; a match at index 5 gives the byte 0x85.
    const char16_t* found = std::find(codePage.high, codePage.high + 128, character);
    if (found == codePage.high + 128) return std::nullopt;
    return static_cast<unsigned char>(0x80 + (found - codePage.high));
}

} // namespace ss
