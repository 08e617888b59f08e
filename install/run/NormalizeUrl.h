#pragma once
#include <string>

namespace ss {

// The address of the home page shortcut: unchanged when it mentions HTTP anywhere, in any letter case
// (ASCII letters only); otherwise "http:\\" in front of it.
std::string NormalizeUrl(const std::string& Address);

} // namespace ss
