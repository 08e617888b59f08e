#pragma once
// Reading another program's windows the way a screen reader would: captions and control texts through
// WM_GETTEXT, never through our own knowledge of how that program builds them.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ss::drive {

enum class Match { Exact, Substring };

struct Control {
    HWND handle;
    std::string className;
    std::string text;
    bool visible;
    bool enabled;
};

// The visible top-level windows of any process that `wanted` takes, topmost first.
std::vector<HWND> VisibleTopLevelWindows(const std::function<bool(HWND)>& wanted);
DWORD ProcessOf(HWND window);
// The top-level windows of a process that a user can see, topmost first: visible and not of zero size
// (a zero-size window that only owns a task-bar button shows nothing).
std::vector<HWND> VisibleTopLevelWindows(DWORD processId);
// Every descendant control of a window (controls inside panels and pages too), in Z order.
std::vector<Control> ChildControls(HWND window);

// "&Yes" shows as "Yes"; "&&" shows as "&".
std::string StripAccelerators(std::string_view text);
// Compares as written and also as shown, so "Yes", "&Yes" and "&Yes" all match "&Yes".
bool TextMatches(std::string_view actual, std::string_view wanted, Match match);

} // namespace ss::drive
