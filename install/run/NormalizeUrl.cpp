#include "install/run/NormalizeUrl.h"

namespace ss {

namespace {

// Only a to z: bytes of the ANSI code page above 0x7F keep their value whatever the locale says.
std::string AsciiUpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

} // namespace

std::string NormalizeUrl(const std::string& Address) {
    if (AsciiUpperCase(Address).find("HTTP") != std::string::npos) return Address;
    return "http:\\\\" + Address;
}

} // namespace ss
