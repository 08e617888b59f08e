#pragma once
// A frame drawn by someone other than the system (the theme pack's themed frame). The form asks it for
// its window styles and thickness and offers it every message first.
#include <windows.h>

#include <optional>

namespace ss::ui {

class FormFrame {
public:
    virtual ~FormFrame() = default;
    virtual DWORD FrameStyle() const = 0;
    virtual DWORD FrameExStyle() const = 0;
    // Thickness of the frame on each side of the client area.
    virtual RECT FrameInsets(bool maximized) const = 0;
    virtual bool FrameStayOnTop() const = 0;
    // The result of a message the frame handles itself, or nothing to let the form go on.
    virtual std::optional<LRESULT> FrameMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

} // namespace ss::ui
