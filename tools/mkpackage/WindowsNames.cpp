#include "tools/mkpackage/WindowsNames.h"

namespace ss {

namespace {

// The Windows-1252 upper-case letters and their lower-case forms outside ASCII.
char Lower(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte + 0x20);
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<char>(byte + 0x20);
    switch (byte) {
    case 0x8A: return '\x9A'; // S with caron
    case 0x8C: return '\x9C'; // OE
    case 0x8E: return '\x9E'; // Z with caron
    case 0x9F: return '\xFF'; // Y with diaeresis
    default: return c;
    }
}

} // namespace

std::string SameFileKey(std::string_view name) {
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
    std::string key(name);
    for (char& c : key) c = Lower(c);
    return key;
}

} // namespace ss
