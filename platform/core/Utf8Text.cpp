/*
 * Decodes and encodes UTF-8 by hand, without platform calls. NextUtf8Character reads one scalar
 * value and rejects ill-formed bytes. InvalidUtf8At walks a text with it to find the first bad
 * byte. AppendUtf8 writes a code point in one to four bytes.
 */
#include "platform/core/Utf8Text.h"

namespace ss {

std::optional<char32_t> NextUtf8Character(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    size_t length = 0;
    char32_t character = 0, least = 0;
    // Leads 0xC0 and 0xC1 fall to the else branch, since they could only start overlong two-byte
    // forms. Leads above 0xF4 would go beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1, character = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2, character = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3, character = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // `at` already points past the lead byte, so this counts the bytes left for the continuation
    // bytes.
    if (text.size() - at < length) return std::nullopt;
    for (size_t i = 0; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Example: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
        character = character << 6 | (next & 0x3F);
    }
    // The lower bound `least` catches the overlong three- and four-byte forms, such as E0 80 80,
    // which decodes to 0.
    if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        return std::nullopt;
    }
    // `at` moves past the continuation bytes only on success. Every failure above leaves it one
    // past the lead byte, so a scan resumes at the next byte.
    at += length;
    return character;
}

size_t InvalidUtf8At(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        if (!NextUtf8Character(text, at)) return start;
    }
    return std::string_view::npos;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Example: 0xE9 gives 0xC0 | 0x03 = 0xC3 and 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace ss
