/*
 * Lets FormatMessageW allocate the text, which LocalMemory frees, then converts it to UTF-8 and
 * trims its tail.
 */
#include "platform/system/LastErrorText.h"

#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"

namespace ss {

std::string LastErrorText(DWORD code) {
    wchar_t* raw = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
    // Taken into ownership before the checks, so the buffer is freed on every path, including a
    // throw from the conversion.
    const LocalMemory<wchar_t> owned(raw);
    std::string text = owned && length != 0 ? Utf8FromWide(std::wstring_view(raw, length)) : std::string();
    // For example, "Text.\r\n" becomes "Text"; with no other character, npos + 1 wraps to 0 and
    // the whole string is erased.
    text.erase(text.find_last_not_of(" \t\r\n.") + 1);
    return text;
}

} // namespace ss
