#pragma once
// mkpackage keeps every path as a UTF-8 string. A std::filesystem::path made from a plain string reads it
// in the system's narrow encoding on Windows, so paths are made and read back through these two.
#include <filesystem>
#include <string>
#include <string_view>

namespace ss {

inline std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace ss
