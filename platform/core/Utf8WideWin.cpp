/*
 * Converts between UTF-8, the ANSI code page and UTF-16 through the Windows conversion calls.
 * Every public function goes through Decode or Encode, and the ANSI ones pass through UTF-16 on
 * the way.
 */
#include <windows.h>

#include "platform/core/Utf8Wide.h"

namespace ss {

namespace {

std::wstring Decode(UINT codePage, DWORD flags, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // The first call only measures; the second fills a string of exactly that length.
    const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    // A failed conversion gives an empty result, the same as empty input.
    if (length <= 0) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length);
    return wide;
}

std::string Encode(UINT codePage, std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace

std::optional<std::wstring> WideFromUtf8(std::string_view utf8) {
    std::wstring wide = Decode(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
    // Decode gives an empty result both for empty input and for a failed conversion, so a
    // non-empty input with an empty result is the invalid case.
    if (wide.empty() && !utf8.empty()) return std::nullopt;
    return wide;
}

std::wstring ToWide(std::string_view utf8) {
    return Decode(CP_UTF8, 0, utf8);
}

std::string Utf8FromWide(std::wstring_view wide) {
    return Encode(CP_UTF8, wide);
}

std::string Utf8FromAnsi(std::string_view ansi) {
    return Utf8FromWide(Decode(CP_ACP, 0, ansi));
}

std::string AnsiFromUtf8(std::string_view utf8) {
    // Invalid UTF-8 becomes U+FFFD before the code page sees it.
    return Encode(CP_ACP, ToWide(utf8));
}

} // namespace ss
