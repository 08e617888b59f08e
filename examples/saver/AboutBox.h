#pragma once
// The saver's settings box: it has no settings, so it says what the saver is and offers OK.
#include <windows.h>

#include <string>

namespace saver {

// Shows the box, owned by `owner` (may be null), until it is closed.
void ShowAboutBox(HINSTANCE instance, HWND owner, const std::string& title);

} // namespace saver
