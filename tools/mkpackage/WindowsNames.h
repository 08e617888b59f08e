#pragma once
// When Windows takes two stored file names for the same file: it drops dots and blanks at the end of a
// name and compares the rest without letter case, upper-casing each UTF-16 unit through one table (NTFS
// keeps such a table on each volume), in every alphabet.
#include <string>
#include <string_view>

#include "install/package/PackageTrailer.h"

namespace ss {

// The simple upper case of one UTF-16 unit; a unit without one (a surrogate among them) stays as it is.
char16_t UpperCaseUnit(char16_t unit);

// Equal for names, in the package's encoding, that Windows opens as the same file in one folder.
std::u16string SameFileKey(std::string_view name, PackageEncoding encoding);

} // namespace ss
