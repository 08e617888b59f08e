/*
 * Builds an owner-drawn BUTTON window and paints it through a kept buffer. DrawItem fills the
 * buffer with the parent's background, selects the control's font, and passes the pressed, focus
 * and disabled bits of the draw item, plus the hot flag, to the subclass's Paint. A mouse move
 * sets hot and asks for a leave notification, which clears it; each change invalidates, so the
 * next paint shows it.
 */
#include "platform/theme/OwnerDrawnButton.h"

#include "platform/system/Handles.h"
#include "platform/core/Utf8Wide.h"
#include "platform/ui/FormDescription.h"
#include "platform/ui/Gdi.h"

namespace ss::theme {

OwnerDrawnButton::OwnerDrawnButton(const ui::ComponentDesc& desc, ui::BuildContext& context,
                                   const char* className)
    : WinControl(desc, context), ThemeBinding(desc.engine) {
    CreateControlHandle("BUTTON", className, 0, ChildStyle() | WS_TABSTOP | BS_OWNERDRAW, "", BoundsRect(),
                        ParentHandle(), NewControlId());
    FontChanged();
    SetCaption(ToWide(desc.caption ? desc.caption : ""));
}

std::wstring OwnerDrawnButton::Caption() const {
    // One extra character leaves room for the terminator; the string is then cut to the count
    // actually copied.
    std::wstring text(GetWindowTextLengthW(Handle()) + 1, L'\0');
    text.resize(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size())));
    return text;
}

void OwnerDrawnButton::SetCaption(const std::wstring& caption) {
    SetWindowTextW(Handle(), caption.c_str());
    Invalidate();
}

void OwnerDrawnButton::Click() {
    SendMessageW(Handle(), BM_CLICK, 0, 0);
}

void OwnerDrawnButton::DrawItem(const DRAWITEMSTRUCT& item) {
    ui::BufferedPaint buffer(item.hDC, item.rcItem, buffer_);
    PaintParentBackground(buffer.dc());
    Selection font(buffer.dc(), ui::FontHandleFor(Font(), Dpi(), ui::WindowText(Handle())));
    Paint(buffer.dc(), item.rcItem,
          {.pressed = (item.itemState & ODS_SELECTED) != 0,
           .hot = hot_,
           .focused = (item.itemState & ODS_FOCUS) != 0,
           .disabled = (item.itemState & ODS_DISABLED) != 0});
}

LRESULT OwnerDrawnButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Nonzero tells the system the background is done; DrawItem covers the whole area with the
    // parent's background anyway.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDBLCLK: return DefaultHandler(WM_LBUTTONDOWN, wParam, lParam); // a quick second click
    case WM_MOUSEMOVE: return OnMouseMove(wParam, lParam);
    case WM_MOUSELEAVE: return OnMouseLeave();
    default: return WinControl::HandleMessage(message, wParam, lParam);
    }
}

LRESULT OwnerDrawnButton::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    // Tracking is requested once each time the mouse enters: WM_MOUSELEAVE clears hot_, so the
    // next move asks again.
    if (!hot_) {
        hot_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
        Invalidate();
    }
    return DefaultHandler(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT OwnerDrawnButton::OnMouseLeave() {
    hot_ = false;
    Invalidate();
    return DefaultHandler(WM_MOUSELEAVE, 0, 0);
}

} // namespace ss::theme
