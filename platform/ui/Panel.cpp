/*
 * A panel is a container with a window of its own, painted as the container's background followed
 * by up to two one-pixel bevels: the outer bevel, then the inner one. Each bevel shrinks the
 * rectangle for the next. AlignArea is shrunk by the same count, so aligned children never cover
 * the bevels.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/FormBuilder.h"
#include "platform/ui/Gdi.h"

namespace ss::ui {

const ComponentClass Panel::Class{"TPanel", MakeComponent<Panel>};

namespace {

// One pixel of bevel: lowered is shadow at the top and left, light at the bottom and right.
void DrawBevel(HDC dc, RECT& r, PanelBevel bevel) {
    if (bevel == PanelBevel::None) return;
    const COLORREF light = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
    // Lowered puts shadow on the top and left and light on the bottom and right; raised swaps
    // them.
    const COLORREF topLeft = bevel == PanelBevel::Lowered ? shadow : light;
    const COLORREF bottomRight = bevel == PanelBevel::Lowered ? light : shadow;
    FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, topLeft);
    FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, topLeft);
    FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    // Starting at top + 1 leaves the top-right pixel in the top-left colour, while the bottom line
    // overwrites the bottom-left one.
    FillSolid(dc, {r.right - 1, r.top + 1, r.right, r.bottom}, bottomRight);
    // Moves the rectangle inward so the next bevel is drawn inside this one.
    InflateRect(&r, -1, -1);
}

} // namespace

Panel::Panel(const ComponentDesc& desc, BuildContext& context)
    : Container(desc, context), inner_(desc.bevelInner), outer_(desc.bevelOuter) {
    CreateHandle("TPanel", 0, WS_EX_CONTROLPARENT, ChildStyle() | WS_CLIPCHILDREN, "", BoundsRect(),
                 ParentHandle(), NewControlId());
}

int Panel::BevelWidth() const {
    // From 0 to 2 pixels; for example, a raised outer bevel with no inner bevel gives 1.
    return (inner_ != PanelBevel::None ? 1 : 0) + (outer_ != PanelBevel::None ? 1 : 0);
}

RECT Panel::AlignArea() const {
    RECT r = Container::AlignArea();
    InflateRect(&r, -BevelWidth(), -BevelWidth());
    return r;
}

void Panel::PaintBackground(HDC dc, const RECT& area) {
    Container::PaintBackground(dc, area);
    // The bevels are drawn over the whole client area, whatever the area being painted.
    RECT r{0, 0, Width(), Height()};
    DrawBevel(dc, r, outer_);
    DrawBevel(dc, r, inner_);
}

} // namespace ss::ui
