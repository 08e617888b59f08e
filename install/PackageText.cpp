/*
 * Converts package texts to UTF-8. DecodeInstallData walks the header's field table and rewrites
 * each string field in place through PackageTextToUtf8. DocumentTextToUtf8 tries a UTF-16 mark,
 * then a UTF-8 mark, then valid UTF-8 kept as it is, and otherwise falls back to the ANSI code
 * page.
 */
#include "install/PackageText.h"

#include <windows.h>

#include "platform/core/Utf8Wide.h"

namespace ss {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

} // namespace

std::string PackageTextToUtf8(std::string text, PackageEncoding encoding) {
    if (encoding == PackageEncoding::Utf8) return text;
    return Utf8FromAnsi(text);
}

void DecodeInstallData(TInstallData& data, PackageEncoding encoding) {
    for (const HeaderField& field : PackageHeaderFields()) {
        if (field.kind == HeaderFieldKind::String)
            data.*field.text = PackageTextToUtf8(std::move(data.*field.text), encoding);
    }
}

std::string DocumentTextToUtf8(const std::string& bytes, PackageEncoding encoding) {
    if (encoding == PackageEncoding::SystemAnsi) return Utf8FromAnsi(bytes);
    const std::string_view text(bytes);
    if (text.starts_with(kUtf16Mark)) {
        // Each code unit is two bytes, low byte first, and an odd last byte is left out: FF FE 41
        // 00 gives one unit, 0x0041.
        std::wstring wide((text.size() - kUtf16Mark.size()) / 2, L'\0');
        for (size_t i = 0; i < wide.size(); ++i) {
            const auto low = static_cast<unsigned char>(text[kUtf16Mark.size() + 2 * i]);
            const auto high = static_cast<unsigned char>(text[kUtf16Mark.size() + 2 * i + 1]);
            wide[i] = static_cast<wchar_t>(low | high << 8);
        }
        return Utf8FromWide(wide);
    }
    if (text.starts_with(kUtf8Mark)) return Utf8FromWide(ToWide(text.substr(kUtf8Mark.size())));
    // Valid UTF-8 without a mark is returned byte for byte.
    if (WideFromUtf8(text)) return bytes;
    return Utf8FromAnsi(bytes);
}

} // namespace ss
