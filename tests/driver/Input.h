#pragma once
// What a user does to another program's windows. Everything is posted, never sent: a click that opens
// a modal box would otherwise hold the driver until someone closed that box. Like a real keyboard,
// a key press returns before the program has seen it; wait for its effect (a focus, a text) before
// a step that depends on it.
#include <windows.h>

#include <string_view>

namespace ss::drive {

struct Key {
    UINT virtualKey;
    bool alt;
};

// "Enter", "Esc", "Tab", "Space", "Alt+N" (any letter or digit); case does not matter.
// Raises DriverError for anything else.
Key ParseKey(std::string_view name);

// The control inside `window` (or `window` itself) that has the keyboard focus; null when none has.
HWND FocusIn(HWND window);
// Down and up, to the control that has the focus in `window`, or to `window` itself.
void PressKey(HWND window, Key key);
// BM_CLICK: the button reacts as to a mouse click.
void Click(HWND button);
// WM_CLOSE: the close box in the caption.
void Close(HWND window);

} // namespace ss::drive
