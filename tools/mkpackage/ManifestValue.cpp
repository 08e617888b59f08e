#include "tools/mkpackage/ManifestValue.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/core/Utf8Text.h"
#include "tools/mkpackage/PackageTexts.h"
#include "tools/mkpackage/TextEncoding.h"

namespace ss {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Control characters (C0, DEL, C1): a bare value would hide them, and a terminal would obey them.
bool NeedsEscape(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// The Windows-1252 byte of a control character that \xHH writes: ASCII's, and the C1 controls of the five
// bytes Windows-1252 leaves undefined (the only ones a Windows-1252 text holds); \uHHHH writes the others.
bool HasWindows1252Escape(char32_t c) {
    return c < 0x80 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of `count` hex digits at `at`; nothing when one is not a hex digit or the text ends first.
std::optional<char32_t> HexValue(std::string_view text, size_t at, size_t count) {
    if (text.size() < at + count) return std::nullopt;
    char32_t value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (HexDigit(text[i]) < 0) return std::nullopt;
        value = value * 16 + static_cast<char32_t>(HexDigit(text[i]));
    }
    return value;
}

// What may follow the closing quote: nothing, or "(length N)" with a negative N.
std::optional<int32_t> StoredLength(std::string_view rest, bool lengthAllowed, bool empty) {
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) return std::nullopt;
    constexpr std::string_view kOpen = "(length ";
    if (!lengthAllowed || !rest.starts_with(kOpen) || !rest.ends_with(")")) {
        throw EManifestValue("unexpected '" + std::string(rest) + "' after the closing quote");
    }
    const std::string_view number = rest.substr(kOpen.size(), rest.size() - kOpen.size() - 1);
    int32_t length = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), length);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || length >= 0) {
        throw EManifestValue("(length " + std::string(number) + ") is not a negative length");
    }
    if (!empty) throw EManifestValue("a stored length can only follow an empty text");
    return length;
}

} // namespace

ManifestText ParseManifestText(std::string_view value, bool lengthAllowed) {
    if (!value.starts_with('"')) return {std::string(value), std::nullopt};
    ManifestText result;
    for (size_t i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            result.storedLength = StoredLength(value.substr(i + 1), lengthAllowed, result.text.empty());
            return result;
        }
        if (c != '\\') {
            result.text.push_back(c);
            continue;
        }
        const char kind = i + 1 < value.size() ? value[i + 1] : '\0';
        const std::optional<char32_t> byte = kind == 'x' ? HexValue(value, i + 2, 2) : std::nullopt;
        const std::optional<char32_t> character = kind == 'u' ? HexValue(value, i + 2, 4) : std::nullopt;
        if (kind == '\\' || kind == '"') {
            result.text.push_back(value[++i]);
        } else if (byte) {
            const char windows1252 = static_cast<char>(*byte);
            result.text += Cp1252ToUtf8(std::string_view(&windows1252, 1));
            i += 3;
        } else if (character) {
            if (*character >= 0xD800 && *character <= 0xDFFF)
                throw EManifestValue("\\u" + std::string(value.substr(i + 2, 4)) +
                                     " is half of a surrogate pair");
            AppendUtf8(result.text, *character);
            i += 5;
        } else {
            throw EManifestValue("unknown escape in a quoted text (\\\\, \\\", \\xHH and \\uHHHH are known)");
        }
    }
    throw EManifestValue("the closing quote is missing");
}

std::string FormatManifestText(std::string_view text, PackageEncoding encoding,
                               std::optional<int32_t> storedLength) {
    const std::string utf8 = PackageTextToUtf8(text, encoding);
    bool bare = !storedLength &&
                (utf8.empty() || (!IsBlank(utf8.front()) && !IsBlank(utf8.back()) && utf8.front() != '"'));
    std::string quoted = "\"";
    for (size_t at = 0; at < utf8.size();) {
        // A validated UTF-8 package holds well-formed UTF-8, and Windows-1252 becomes it.
        const char32_t c = NextUtf8Character(utf8, at).value_or(U'\uFFFD');
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (NeedsEscape(c)) {
            bare = false;
            char escape[8];
            const bool windows1252 = HasWindows1252Escape(c);
            std::snprintf(escape, sizeof escape, windows1252 ? "\\x%02X" : "\\u%04X",
                          static_cast<unsigned>(c));
            quoted += escape;
        } else {
            AppendUtf8(quoted, c);
        }
    }
    if (bare) return utf8;
    quoted += '"';
    if (storedLength) quoted += " (length " + std::to_string(*storedLength) + ")";
    return quoted;
}

} // namespace ss
