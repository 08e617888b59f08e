#pragma once
// When Windows takes two stored (Windows-1252) file names for the same file: it ignores letter case and
// drops dots and blanks at the end of a name.
#include <string>
#include <string_view>

namespace ss {

// Equal for names Windows opens as the same file in one folder.
std::string SameFileKey(std::string_view name);

} // namespace ss
