/*
 * Converts between text in the system ANSI code page and wide text. Each direction makes the same
 * two Win32 calls: the first passes no buffer and returns the size the result needs, and the
 * second fills a string of exactly that size.
 */
#include "platform/ui/WideText.h"

#include <windows.h>

namespace ss::ui {

std::wstring ToWide(const std::string& ansi) {
    // The input's length is passed explicitly, so embedded nulls are converted and no terminator
    // is added. An empty input, or a failing conversion, sizes the result to zero and gives back
    // an empty string.
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0),
                      L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

std::string ToAnsi(const std::wstring& wide) {
    std::string ansi(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr),
                     '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(),
                        static_cast<int>(ansi.size()), nullptr, nullptr);
    return ansi;
}

} // namespace ss::ui
