/*
 * Reads a window's caption through messages with a time limit, which also works for windows of
 * other processes, and its class name.
 */
#include "tests/support/WindowText.h"

#include "platform/core/Utf8Wide.h"

namespace ss::test {

namespace {

constexpr UINT kAnswerTimeoutMs = 2000;

} // namespace

std::string WindowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &length))
        return {};
    // The extra character leaves room for the terminating null that WM_GETTEXT writes.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &copied))
        return {};
    // Cut to the count actually copied, which is shorter when the text shrank between the two
    // messages.
    text.resize(copied);
    return Utf8FromWide(text);
}

std::string ClassName(HWND window) {
    wchar_t name[256];
    const int length = GetClassNameW(window, name, 256);
    // A failed GetClassNameW returns 0, which gives an empty name.
    return Utf8FromWide(std::wstring_view(name, length > 0 ? length : 0));
}

} // namespace ss::test
