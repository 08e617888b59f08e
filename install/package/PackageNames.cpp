#include "install/package/PackageNames.h"

#include <array>
#include <cctype>

#include "platform/core/Format.h"

namespace ss {

namespace {

// Windows opens these devices whatever folder or extension the name carries.
bool IsDeviceName(std::string_view name) {
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 6> fixed = {"CON", "PRN",    "AUX",
                                                              "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view device : fixed) {
        if (stem == device) return true;
    }
    // Newer Windows takes the superscript digits of Windows-1252 (0xB9, 0xB2, 0xB3) as port numbers too.
    const auto isPortNumber = [](char c) {
        return (c >= '1' && c <= '9') || c == '\xB9' || c == '\xB2' || c == '\xB3';
    };
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && isPortNumber(stem[3]);
}

} // namespace

std::string FileNameProblem(std::string_view name) {
    if (name.empty()) return "is empty";
    if (name == "." || name == "..") return "names a folder";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "contains the control character 0x" + HexDigits(byte, 2);
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            return std::string("contains the character '") + c + "'";
        }
    }
    if (IsDeviceName(name)) return "is a reserved device name";
    return {};
}

} // namespace ss
