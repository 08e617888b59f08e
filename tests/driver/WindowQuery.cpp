/*
 * Lists windows through the EnumWindows and EnumChildWindows callbacks, which receive their output
 * through the LPARAM context pointer, and reads each control's class, text and state. It also
 * compares window texts both with and without their accelerator marks.
 * VisibleTopLevelWindows(DWORD) builds a process filter on top of the predicate overload, and
 * TextMatches builds on StripAccelerators and Contains.
 */
#include "tests/driver/WindowQuery.h"

#include "tests/support/WindowText.h"

namespace ss::drive {

using test::ClassName;
using test::WindowText;

namespace {

// The context points to the reference pair that VisibleTopLevelWindows keeps on its stack during
// the call. Visibility is tested before `wanted`, so the predicate sees only visible windows, and
// returning TRUE lets every window be checked.
BOOL CALLBACK AddWanted(HWND window, LPARAM context) {
    auto& [wanted, found] =
        *reinterpret_cast<std::pair<const std::function<bool(HWND)>&, std::vector<HWND>&>*>(context);
    if (IsWindowVisible(window) && wanted(window)) found.push_back(window);
    return TRUE;
}

BOOL CALLBACK AddChild(HWND child, LPARAM context) {
    reinterpret_cast<std::vector<HWND>*>(context)->push_back(child);
    return TRUE;
}

bool Contains(std::string_view text, std::string_view part, Match match) {
    return match == Match::Exact ? text == part : text.find(part) != std::string_view::npos;
}

} // namespace

std::vector<HWND> VisibleTopLevelWindows(const std::function<bool(HWND)>& wanted) {
    std::vector<HWND> found;
    std::pair<const std::function<bool(HWND)>&, std::vector<HWND>&> search{wanted, found};
    EnumWindows(AddWanted, reinterpret_cast<LPARAM>(&search));
    return found;
}

DWORD ProcessOf(HWND window) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner;
}

std::vector<HWND> VisibleTopLevelWindows(DWORD processId) {
    return VisibleTopLevelWindows([processId](HWND window) {
        RECT area;
        // A window whose rectangle cannot be read counts as unwanted.
        return ProcessOf(window) == processId && GetWindowRect(window, &area) && !IsRectEmpty(&area);
    });
}

std::vector<Control> ChildControls(HWND window) {
    std::vector<HWND> handles;
    EnumChildWindows(window, AddChild, reinterpret_cast<LPARAM>(&handles));
    std::vector<Control> controls;
    controls.reserve(handles.size());
    for (HWND handle : handles)
        controls.push_back({handle, ClassName(handle), WindowText(handle), IsWindowVisible(handle) != 0,
                            IsWindowEnabled(handle) != 0});
    return controls;
}

std::string StripAccelerators(std::string_view text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // The character after an '&' is kept in its place, so "a&&b&c&" becomes "a&bc&": the first
        // '&' of "&&" is dropped, and the final '&' stays because nothing follows it.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown.push_back(text[i]);
    }
    return shown;
}

bool TextMatches(std::string_view actual, std::string_view wanted, Match match) {
    const std::string shown = StripAccelerators(actual);
    // "Yes" against "&Yes" fails the first two tests and passes the third; a path such as "C:\a&b"
    // needs the first, because stripping turns it into "C:\ab".
    return Contains(actual, wanted, match) || Contains(shown, wanted, match) ||
           Contains(shown, StripAccelerators(wanted), match);
}

} // namespace ss::drive
