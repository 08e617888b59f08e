#pragma once
// Conversions between the program's ANSI strings and the wide strings of the themed controls and of screen
// readers.
#include <string>

namespace ss::ui {

std::wstring ToWide(const std::string& ansi);
std::string ToAnsi(const std::wstring& wide);

} // namespace ss::ui
