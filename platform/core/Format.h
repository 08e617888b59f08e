#pragma once
// Text formatting with "%s" placeholders. Arguments are always inserted as they are: a "%" inside an
// argument is never read as a placeholder.
#include <initializer_list>
#include <string>
#include <string_view>

namespace ss {

// Replaces each "%s" of `format` by the next argument and "%%" by "%"; other text stays as it is.
// Missing arguments leave the placeholder empty.
std::string FormatStr(std::string_view format, std::initializer_list<std::string_view> args);

} // namespace ss
