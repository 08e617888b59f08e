/*
 * Paints a Bevel either as two one-pixel lines along its top or as an etched rectangle. The shape
 * and style come from the component description at construction. The style chooses whether the
 * button shadow or the button highlight system colour goes first, and Paint draws into the device
 * context it is given within BoundsRect.
 */
#include "platform/ui/Bevel.h"

#include "platform/ui/Gdi.h"

namespace ss::ui {

const ComponentClass Bevel::Class{"TBevel", MakeComponent<Bevel>};

Bevel::Bevel(const ComponentDesc& desc, BuildContext& context)
    : GraphicControl(desc, context), shape_(desc.shape), style_(desc.style) {}

void Bevel::Paint(HDC dc) {
    // Lowered: shadow first, light inside it; raised the other way round.
    const bool lowered = style_ == BevelStyle::Lowered;
    // Both colours are resolved at paint time, so a change of the system colours shows at the next
    // repaint.
    const COLORREF first = ColorToRGB(lowered ? clBtnShadow : clBtnHighlight);
    const COLORREF second = ColorToRGB(lowered ? clBtnHighlight : clBtnShadow);
    const RECT& b = BoundsRect();
    if (shape_ == BevelShape::TopLine) {
        // The top line is two pixels high: the first colour on the top row and the second on the
        // row below.
        FillSolid(dc, {b.left, b.top, b.right, b.top + 1}, first);
        FillSolid(dc, {b.left, b.top + 1, b.right, b.top + 2}, second);
        return;
    }
    // Box: an etched rectangle.
    const RECT outer{b.left, b.top, b.right - 1, b.bottom - 1};
    const RECT inner{b.left + 1, b.top + 1, b.right, b.bottom};
    // The inner rectangle, one pixel down and right, is drawn first, and the outer one over it
    // wins where they overlap. Example: lowered with bounds {0,0,10,10} gives a shadow frame
    // {0,0,9,9} over a highlight frame {1,1,10,10}.
    for (const auto& [r, color] : {std::pair{inner, second}, std::pair{outer, first}}) {
        FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, color);
        FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, color);
        FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
        FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
    }
}

} // namespace ss::ui
