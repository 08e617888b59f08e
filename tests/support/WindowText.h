#pragma once
// Windows read the way a screen reader reads them: the text through WM_GETTEXT, never through our own
// knowledge of how a program builds them. For windows of this process and of others.
#include <windows.h>

#include <string>

namespace ss::test {

// WM_GETTEXT with a time limit: a window that hangs or has just gone reads as empty.
std::string WindowText(HWND window);
std::string ClassName(HWND window);

} // namespace ss::test
