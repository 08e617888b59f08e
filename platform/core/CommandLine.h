#pragma once
// The program's command-line arguments in UTF-8, as Windows splits its wide command line (Windows builds
// only): main's argv would come in the ANSI code page, which cannot hold every name.
#include <string>
#include <vector>

namespace ss {

// Without the program's own name.
std::vector<std::string> Utf8Arguments();

} // namespace ss
