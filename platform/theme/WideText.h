#pragma once
// Conversions between the program's ANSI strings and the wide strings the themed controls take.
#include <string>

namespace ss::theme {

std::wstring ToWide(const std::string& ansi);
std::string ToAnsi(const std::wstring& wide);

} // namespace ss::theme
