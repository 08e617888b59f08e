/*
 * Holds a container's children as plain pointers, which controls add and remove themselves, and
 * lays them out, paints them and passes their window messages on. Realign gives each aligned child
 * a strip cut from what is left of AlignArea, in a fixed order: top, bottom, left, right, then
 * client. Painting draws the background first, then each windowless child that meets the update
 * area, through an off-screen buffer when Buffered says so. The texts of those windowless children
 * become the accessible parts, and notifications a child window sends to its parent are handed
 * back to that child's WinControl.
 */
#include "platform/ui/Container.h"

#include <algorithm>

#include "platform/system/Handles.h"
#include "platform/ui/Gdi.h"
#include "platform/core/Utf8Wide.h"

namespace ss::ui {

// No duplicate check; children are aligned, painted and listed for screen readers in the order
// they were added.
void Container::AddChild(Control& child) {
    children_.push_back(&child);
}

void Container::RemoveChild(Control& child) {
    std::erase(children_, &child);
}

// GetClientRect always reports left and top as zero, so right is the width, and bottom is the
// height in ClientHeight.
int Container::ClientWidth() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    return r.right;
}

int Container::ClientHeight() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    return r.bottom;
}

void Container::InvalidateArea(const RECT& area) {
    // Does nothing before the window exists; FALSE asks for no erase, because WM_PAINT fills the
    // background itself.
    if (Handle()) InvalidateRect(Handle(), &area, FALSE);
}

RECT Container::AlignArea() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    return r;
}

// Example: with a 400x300 client area, a top child 30 high gets 0,0,400,30 and rest.top becomes
// 30; a bottom child 20 high then gets 0,280,400,300; a client child gets 0,30,400,280. Children
// of the same kind stack in list order, and hidden ones give up their space.
void Container::Realign() {
    RECT rest = AlignArea();
    for (const Align kind : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (Control* child : children_) {
            if (child->GetAlign() != kind || !child->Visible()) continue;
            RECT r = rest;
            switch (kind) {
            case Align::Top:
                r.bottom = r.top + child->Height();
                rest.top = r.bottom;
                break;
            case Align::Bottom:
                r.top = r.bottom - child->Height();
                rest.bottom = r.top;
                break;
            case Align::Left:
                r.right = r.left + child->Width();
                rest.left = r.right;
                break;
            case Align::Right:
                r.left = r.right - child->Width();
                rest.right = r.left;
                break;
            // A client child takes everything that is left and does not shrink it, so several
            // client children get the same rectangle.
            default: break;
            }
            child->SetBounds(r);
        }
    }
}

void Container::PaintSurface(HDC dc, const RECT& area) {
    PaintBackground(dc, area);
    PaintGraphicChildren(dc, area);
}

void Container::PaintBackground(HDC dc, const RECT& area) {
    FillSolid(dc, area, ColorToRGB(GetColor()));
}

void Container::PaintGraphicChildren(HDC dc, const RECT& area) {
    // Later children paint over earlier ones; children outside the update area are skipped.
    for (Control* child : children_) {
        GraphicControl* graphic = child->AsGraphic();
        RECT overlap;
        if (graphic && graphic->Visible() && IntersectRect(&overlap, &area, &graphic->BoundsRect())) {
            // SaveDC and RestoreDC stop the objects and settings one child selects from carrying
            // over into the next child's paint.
            const int saved = SaveDC(dc);
            graphic->Paint(dc);
            RestoreDC(dc, saved);
        }
    }
}

std::vector<AccessiblePart> Container::AccessibleParts() {
    std::vector<AccessiblePart> parts;
    for (Control* child : children_) {
        const GraphicControl* graphic = child->AsGraphic();
        if (!graphic || !graphic->Visible()) continue;
        const std::optional<std::string> text = graphic->AccessibleText();
        // Blanks paint nothing a sighted user could read either.
        if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) continue;
        parts.push_back({graphic, ToWide(*text), graphic->BoundsRect(), ROLE_SYSTEM_STATICTEXT});
    }
    SortInReadingOrder(parts);
    return parts;
}

void Container::AnnounceTextChange(const GraphicControl& child) {
    // Finding the element's number costs a walk over the texts; nobody listening, nobody is told.
    if (!Handle() || !IsWinEventHookInstalled(EVENT_OBJECT_NAMECHANGE)) return;
    const std::vector<AccessiblePart> parts = AccessibleParts();
    // The accessible child id is the part's position plus one, because id 0 stands for the window
    // itself; a hidden or blank child is not in the list, so no event is sent for it.
    const auto found = std::ranges::find(parts, &child, &AccessiblePart::owner);
    if (found != parts.end())
        NotifyAccessible(Handle(), EVENT_OBJECT_NAMECHANGE, static_cast<LONG>(found - parts.begin() + 1));
}

LRESULT Container::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1; // painted with the rest in WM_PAINT, without a flash
    case WM_PAINT: return OnPaint();
    case WM_SIZE: return OnSize(wParam);
    case WM_COMMAND: return OnCommand(wParam, lParam);
    case WM_DRAWITEM: return OnDrawItem(lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: return OnControlColor(message, wParam, lParam);
    default: return WinControl::HandleMessage(message, wParam, lParam);
    }
}

LRESULT Container::OnPaint() {
    PaintScope paint(Handle());
    const RECT& area = paint.Area();
    // Nothing needs repainting, so no buffer is set up.
    if (IsRectEmpty(&area)) return 0;
    if (Buffered()) {
        BufferedPaint buffer(paint.dc(), area);
        PaintWindow(buffer.dc(), area);
    } else {
        PaintWindow(paint.dc(), area);
    }
    return 0;
}

LRESULT Container::OnSize(WPARAM kind) {
    // Minimizing reports a zero client size; skipping it keeps children from being laid out into
    // nothing and back again.
    if (kind == SIZE_MINIMIZED) return 0;
    const SIZE size{ClientWidth(), ClientHeight()};
    // The size is the same as at the last handled WM_SIZE, so no layout work is needed.
    if (size.cx == lastClientSize_.cx && size.cy == lastClientSize_.cy) return 0;
    lastClientSize_ = size;
    // Aligned children are placed first; ParentResized then moves only the unaligned, anchored
    // ones.
    Realign();
    for (Control* child : children_) child->ParentResized(size.cx, size.cy);
    return 0;
}

LRESULT Container::OnCommand(WPARAM wParam, LPARAM lParam) {
    // HIWORD is the notification code, and lParam is the window of the child that sent it.
    if (WinControl* child = WinControlOf(reinterpret_cast<HWND>(lParam))) child->Notify(HIWORD(wParam));
    return 0;
}

LRESULT Container::OnDrawItem(LPARAM lParam) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (WinControl* child = WinControlOf(item.hwndItem)) child->DrawItem(item);
    // TRUE is returned whether or not a child drew the item.
    return TRUE;
}

LRESULT Container::OnControlColor(UINT message, WPARAM wParam, LPARAM lParam) {
    WinControl* child = WinControlOf(reinterpret_cast<HWND>(lParam));
    // A child's brush becomes the message result; without one, default handling picks the colours.
    if (HBRUSH brush = child ? child->ControlColor(reinterpret_cast<HDC>(wParam)) : nullptr)
        return reinterpret_cast<LRESULT>(brush);
    return WinControl::HandleMessage(message, wParam, lParam);
}

} // namespace ss::ui
