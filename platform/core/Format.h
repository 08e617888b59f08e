#pragma once
// Text formatting with "%s" placeholders. Arguments are always inserted as they are: a "%" inside an
// argument is never read as a placeholder.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ss {

// Replaces each "%s" of `format` by the next argument and "%%" by "%"; other text stays as it is.
// Missing arguments leave the placeholder empty.
std::string FormatStr(std::string_view format, std::initializer_list<std::string_view> args);

// `value` in upper-case hexadecimal, filled with zeros in front to at least `digits` digits. Error texts
// use it in place of printf, whose C99 version (all C++ code gets it) would bring about 35 KB into the stub.
std::string HexDigits(uint32_t value, int digits);

} // namespace ss
