#pragma once
// Names from the package are joined to a folder with a backslash; only a single plain file name keeps
// the result inside that folder.
#include <string>
#include <string_view>

#include "install/package/PackageTrailer.h"

namespace ss {

// Why `name`, in the package's encoding, is not a single plain file name ("contains the character '\'",
// "is not well-formed UTF-8", ...); empty when it is one. Control characters, the characters Windows
// forbids in names and the device names Windows opens in any folder are refused in both encodings.
std::string FileNameProblem(std::string_view name, PackageEncoding encoding);

} // namespace ss
