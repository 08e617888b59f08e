#include "install/package/PackageNames.h"

#include <array>
#include <cctype>

#include "platform/core/Format.h"
#include "platform/core/Utf8Text.h"

namespace ss {

namespace {

// Newer Windows takes the superscript digits one to three as port numbers too: in Windows-1252 the bytes
// 0xB9, 0xB2 and 0xB3, in UTF-8 U+00B9, U+00B2 and U+00B3.
bool IsPortNumber(std::string_view digit, PackageEncoding encoding) {
    if (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') return true;
    static constexpr std::array<std::string_view, 3> kAnsi = {"\xB9", "\xB2", "\xB3"};
    static constexpr std::array<std::string_view, 3> kUtf8 = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    for (std::string_view superscript : encoding == PackageEncoding::Utf8 ? kUtf8 : kAnsi) {
        if (digit == superscript) return true;
    }
    return false;
}

// Windows opens these devices whatever folder or extension the name carries.
bool IsDeviceName(std::string_view name, PackageEncoding encoding) {
    std::string stem(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 6> fixed = {"CON", "PRN",    "AUX",
                                                              "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view device : fixed) {
        if (stem == device) return true;
    }
    const std::string_view port(stem);
    return (port.starts_with("COM") || port.starts_with("LPT")) && IsPortNumber(port.substr(3), encoding);
}

} // namespace

std::string FileNameProblem(std::string_view name, PackageEncoding encoding) {
    if (name.empty()) return "is empty";
    if (name == "." || name == "..") return "names a folder";
    // ASCII bytes never occur inside a UTF-8 sequence, so the byte checks below hold for both encodings.
    if (encoding == PackageEncoding::Utf8 && !IsValidUtf8(name)) return "is not well-formed UTF-8";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "contains the control character 0x" + HexDigits(byte, 2);
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            return std::string("contains the character '") + c + "'";
        }
    }
    if (IsDeviceName(name, encoding)) return "is a reserved device name";
    return {};
}

} // namespace ss
