#include "install/package/PackageNames.h"

#include <array>
#include <cctype>

#include "platform/core/Format.h"
#include "platform/core/Utf8Text.h"

namespace ss {

namespace {

// A port number: 1 to 9, or the superscript digits one to three, which newer Windows takes too (the bytes
// 0xB9, 0xB2 and 0xB3 in Windows-1252; U+00B9, U+00B2 and U+00B3, the same bytes after 0xC2, in UTF-8).
bool IsPortNumber(std::string_view digit, PackageEncoding encoding) {
    if (encoding == PackageEncoding::Utf8 && digit.size() == 2 && digit[0] == '\xC2') digit.remove_prefix(1);
    if (digit.size() != 1) return false;
    const char c = digit[0];
    return (c >= '1' && c <= '9') || c == '\xB9' || c == '\xB2' || c == '\xB3';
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
