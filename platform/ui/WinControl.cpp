/*
 * Pushes a windowed control's stored state onto its window: the Apply hooks move, show or enable
 * it, and the creation helpers take the style bits, the parent's handle and a form-wide control id
 * from that same state.
 */
#include "platform/ui/WinControl.h"

#include "platform/ui/Container.h"
#include "platform/ui/Form.h"

namespace ss::ui {

void WinControl::Invalidate() {
    if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

DWORD WinControl::ChildStyle() const {
    return WS_CHILD | WS_CLIPSIBLINGS | (Visible() ? WS_VISIBLE : 0) | (Enabled() ? 0 : WS_DISABLED);
}

HWND WinControl::ParentHandle() const {
    return Parent()->Handle();
}

int WinControl::NewControlId() {
    return OwnerForm().NewControlId();
}

void WinControl::PaintParentBackground(HDC dc) {
    POINT old{};
    // Moving the origin by the control's position lets the parent paint in its own coordinates,
    // while the pixels land at this control's origin in the DC.
    OffsetWindowOrgEx(dc, Left(), Top(), &old);
    Parent()->PaintSurface(dc, BoundsRect());
    SetWindowOrgEx(dc, old.x, old.y, nullptr);
}

void WinControl::ApplyBounds() {
    MoveWindow(Handle(), Left(), Top(), Width(), Height(), TRUE);
}

void WinControl::ApplyVisible() {
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(Handle(), Visible() ? SW_SHOWNA : SW_HIDE);
}

void WinControl::ApplyEnabled() {
    EnableWindow(Handle(), Enabled());
    Invalidate();
}

// The font for the control's text as it stands: a text changed later calls this again.
void WinControl::FontChanged() {
    SendMessageW(Handle(), WM_SETFONT,
                 reinterpret_cast<WPARAM>(FontHandleFor(Font(), Dpi(), WindowText(Handle()))), TRUE);
}

} // namespace ss::ui
