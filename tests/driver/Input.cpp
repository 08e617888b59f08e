/*
 * Turns key names into virtual keys and posts keys, clicks and closes to another program's
 * windows. PressKey asks FocusIn which control has the focus, so a key lands where a typing user's
 * would.
 */
#include "tests/driver/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "tests/driver/DriverError.h"

namespace ss::drive {
namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

} // namespace

HWND FocusIn(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // The focus is read from the window's GUI thread. A focus in some other window of that thread
    // does not count, so the key then goes to the window itself.
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus &&
        (info.hwndFocus == window || IsChild(window, info.hwndFocus)))
        return info.hwndFocus;
    return nullptr;
}

Key ParseKey(std::string_view name) {
    struct Named {
        const char* name;
        UINT virtualKey;
    };
    static constexpr std::array<Named, 4> kNamed{
        {{"ENTER", VK_RETURN}, {"ESC", VK_ESCAPE}, {"TAB", VK_TAB}, {"SPACE", VK_SPACE}}};
    const std::string upper = Upper(name);
    for (const Named& named : kNamed)
        if (upper == named.name) return {named.virtualKey, false};
    // Alt+ takes exactly one letter or digit, and Upper matters here: the virtual keys of letters
    // are their upper-case codes, so "alt+n" gives 'N'.
    if (upper.size() == 5 && upper.starts_with("ALT+") && std::isalnum(static_cast<unsigned char>(upper[4])))
        return {static_cast<UINT>(upper[4]), true};
    throw DriverError("unknown key \"" + std::string(name) + "\" (Enter, Esc, Tab, Space, Alt+<letter>)");
}

void PressKey(HWND window, Key key) {
    const HWND focus = FocusIn(window);
    const HWND target = focus ? focus : window;
    // lParam is built as a keyboard builds it: repeat count 1 in bits 0-15, scan code from bit 16,
    // bit 29 for Alt held (sent with WM_SYS* messages), and on the key-up bits 30 and 31 for "was
    // down" and "released".
    const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyA(key.virtualKey, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM altDown = key.alt ? (1 << 29) : 0;
    const LPARAM released = (1 << 30) | (1u << 31);
    PostMessageW(target, key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.virtualKey, 1 | scanCode | altDown);
    PostMessageW(target, key.alt ? WM_SYSKEYUP : WM_KEYUP, key.virtualKey, 1 | scanCode | altDown | released);
}

void Click(HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
}

void Close(HWND window) {
    PostMessageW(window, WM_CLOSE, 0, 0);
}

} // namespace ss::drive
