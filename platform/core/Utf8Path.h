#pragma once
// Paths held as UTF-8 strings (mkpackage, the tests); std::filesystem takes and gives them through char8_t,
// which is the native form on POSIX and converted to and from wide characters on Windows.
#include <filesystem>
#include <string>
#include <string_view>

namespace ss {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8OfPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

} // namespace ss
