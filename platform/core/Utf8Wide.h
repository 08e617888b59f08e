#pragma once
// UTF-8 and the UTF-16 strings of Windows' wide functions (Windows builds only).
#include <optional>
#include <string>
#include <string_view>

namespace ss {

// Nothing for bytes that are not UTF-8.
std::optional<std::wstring> WideFromUtf8(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

} // namespace ss
