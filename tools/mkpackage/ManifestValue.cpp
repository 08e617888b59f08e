#include "tools/mkpackage/ManifestValue.h"

#include <charconv>
#include <cstdio>

#include "platform/core/Utf8Text.h"
#include "tools/mkpackage/PackageTexts.h"
#include "tools/mkpackage/TextEncoding.h"

namespace ss {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Control characters, and those of the bytes Windows-1252 leaves undefined: a bare value would hide them.
// Each is the character of the Windows-1252 byte of its own number, so \xHH writes it.
bool NeedsEscape(char32_t c) {
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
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
        if (i + 1 < value.size() && (value[i + 1] == '\\' || value[i + 1] == '"')) {
            result.text.push_back(value[++i]);
        } else if (i + 3 < value.size() && value[i + 1] == 'x' && HexDigit(value[i + 2]) >= 0 &&
                   HexDigit(value[i + 3]) >= 0) {
            const char byte = static_cast<char>(HexDigit(value[i + 2]) * 16 + HexDigit(value[i + 3]));
            result.text += Cp1252ToUtf8(std::string_view(&byte, 1));
            i += 3;
        } else {
            throw EManifestValue("unknown escape in a quoted text (\\\\, \\\" and \\xHH are known)");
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
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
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
