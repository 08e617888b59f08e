#pragma once
// Controls with a window of their own.
#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

namespace ss::ui {

class WinControl : public Control, public Window {
public:
    using Control::Control;

    void Invalidate() override;
    // As a component and as a window.
    WinControl* AsWinControl() noexcept override { return this; }
    bool Focused() const { return GetFocus() == Handle(); }
    void SetFocus() { ::SetFocus(Handle()); }

    // Notifications that the parent reflects back to the control that sent them.
    virtual void Notify(WORD /*code*/) {}
    virtual void DrawItem(const DRAWITEMSTRUCT& /*item*/) {}
    // The brush a standard control paints its background with (WM_CTLCOLOR*), or null for the default.
    virtual HBRUSH ControlColor(HDC /*dc*/) { return nullptr; }
    // A push button takes Enter while it has the focus.
    virtual bool TakesReturn() const { return false; }

    // Draws what the parent shows behind this control into `dc` (in this control's coordinates), for
    // controls that are transparent or not rectangular.
    void PaintParentBackground(HDC dc);

protected:
    // The window's place and state in its parent: style bits for CreateWindowEx.
    DWORD ChildStyle() const;
    HWND ParentHandle() const;
    int NewControlId();

    void ApplyBounds() override;
    void ApplyVisible() override;
    void ApplyEnabled() override;
    void FontChanged() override;
};

} // namespace ss::ui
