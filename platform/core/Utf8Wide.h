#pragma once
// The program holds every text and path as UTF-8; Windows' wide functions take UTF-16, and packages
// written before texts could be UTF-8 hold the system's ANSI code page. These are the conversions at
// that boundary (Windows builds only).
#include <optional>
#include <string>
#include <string_view>

namespace ss {

// Nothing for bytes that are not UTF-8.
std::optional<std::wstring> WideFromUtf8(std::string_view utf8);
// For texts and names the program made itself, always UTF-8: a byte that is not becomes U+FFFD.
std::wstring ToWide(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// The system's ANSI code page, as the A functions of Windows read and write it.
std::string Utf8FromAnsi(std::string_view ansi);
// A character the code page cannot hold becomes the code page's default character, as in the A functions.
std::string AnsiFromUtf8(std::string_view utf8);

} // namespace ss
