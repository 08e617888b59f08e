#include "platform/system/LastErrorText.h"

#include "platform/system/Handles.h"

namespace ss {

std::string LastErrorText(DWORD code) {
    char* raw = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<char*>(&raw), 0, nullptr);
    const LocalMemory<char> owned(raw);
    std::string text = owned && length != 0 ? std::string(raw, length) : std::string();
    text.erase(text.find_last_not_of(" \t\r\n.") + 1);
    return text;
}

} // namespace ss
