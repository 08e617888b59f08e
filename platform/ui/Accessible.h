#pragma once
// What our windows tell screen readers (Microsoft Active Accessibility, which every Windows screen reader
// reads, UI Automation through its bridge). The system's own object for a window knows its class, text
// and child windows; what it cannot know is what we paint without windows (labels) and what our own
// window classes are (a progress bar, a check box drawn by us). A window adds that through
// AccessibleSource, and Window serves it on WM_GETOBJECT.
#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/system/Handles.h"

namespace ss::ui {

// A part of a window that it paints without a window of its own.
struct AccessiblePart {
    const void* owner; // what paints it, so that a change can be announced for it
    std::wstring name;
    RECT bounds; // in the window's client coordinates
    LONG role;
};

class WindowAccessible;

// What a window says of itself where the system's object would say otherwise; empty means "as the system
// says". Parts come in reading order: top to bottom, then left to right.
//
// It serves the object: made on the first request, and cut off when the window goes or this source does,
// whichever is first (a source is destroyed before the window of the object it is part of). A screen
// reader that still holds the object then gets CO_E_OBJNOTCONNECTED, never a call into what is gone.
class AccessibleSource {
public:
    virtual std::optional<LONG> AccessibleRole() { return std::nullopt; }
    virtual std::optional<std::wstring> AccessibleName() { return std::nullopt; }
    virtual std::optional<std::wstring> AccessibleValue() { return std::nullopt; }
    virtual std::optional<LONG> AccessibleState() { return std::nullopt; }
    virtual std::vector<AccessiblePart> AccessibleParts() { return {}; }

    // The answer to WM_GETOBJECT for OBJID_CLIENT; 0 (the system's object) for anything else.
    LRESULT ServeAccessible(HWND window, WPARAM wParam, LPARAM lParam);
    void DisconnectAccessible() noexcept;

protected:
    AccessibleSource() noexcept;
    ~AccessibleSource();
    AccessibleSource(const AccessibleSource&) = delete;
    AccessibleSource& operator=(const AccessibleSource&) = delete;

private:
    ComPtr<WindowAccessible> object_;
};

// Tells screen readers that something of `window` changed (EVENT_OBJECT_NAMECHANGE, ..._VALUECHANGE,
// ..._STATECHANGE): the window itself, or its part number `child` (1 for the first part).
void NotifyAccessible(HWND window, DWORD event, LONG child = CHILDID_SELF) noexcept;

// Parts in reading order: top to bottom, then left to right.
void SortInReadingOrder(std::vector<AccessiblePart>& parts);

} // namespace ss::ui
