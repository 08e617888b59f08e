#pragma once
// Windows read the way a screen reader reads them through Microsoft Active Accessibility: the object
// Windows hands out for a window (AccessibleObjectFromWindow), never our own knowledge of the window. For
// windows of this process and of others; the calling thread must have COM initialised.
#include <windows.h>

#include <string>
#include <vector>

namespace ss::test {

struct AccessibleElement {
    std::string name;
    std::string value;
    long role = 0;
    long state = 0;
    RECT location{}; // on the screen
    long child = 0;  // its number in its window's object; 0 for the window itself
};

// The client object of `window`: the window itself, and the elements it has no window for, in its order.
struct AccessibleWindow {
    bool answered = false; // false: no object could be had
    AccessibleElement self;
    std::vector<AccessibleElement> elements;
};
AccessibleWindow ReadAccessible(HWND window);

// Every window inside `window`, at any depth, in the system's order.
std::vector<HWND> DescendantWindows(HWND window);

// The static texts a screen reader finds in `topLevel` and every visible window inside it, window by window.
std::vector<std::string> StaticTexts(HWND topLevel);

// What the client object of `window` answers for a point on the screen: the element there, or the window.
AccessibleElement HitTest(HWND window, POINT screenPoint);

} // namespace ss::test
