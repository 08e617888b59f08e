#pragma once
// Names from the package are joined to a folder with a backslash; only a single plain file name keeps
// the result inside that folder.
#include <string>
#include <string_view>

namespace ss {

// Why `name` is not a single plain file name ("contains the character '\'", ...); empty when it is one.
std::string FileNameProblem(std::string_view name);

} // namespace ss
