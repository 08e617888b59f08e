#pragma once
// UTF-8, portable: reading it character by character, checking that it is well-formed, writing it.
#include <optional>
#include <string>
#include <string_view>

namespace ss {

// The character starting at `at`, which moves past it; nothing, with `at` moved past one byte, for a byte
// that does not start a well-formed sequence (a stray or missing continuation byte, an overlong form, a
// surrogate, or beyond U+10FFFF). `at` must lie inside the text.
std::optional<char32_t> NextUtf8Character(std::string_view text, size_t& at);

// Where the first byte that breaks well-formed UTF-8 lies; npos for well-formed UTF-8.
size_t InvalidUtf8At(std::string_view text);

inline bool IsValidUtf8(std::string_view text) {
    return InvalidUtf8At(text) == std::string_view::npos;
}

void AppendUtf8(std::string& out, char32_t character);

} // namespace ss
