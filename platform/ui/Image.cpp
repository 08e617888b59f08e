/*
 * An image control whose bitmap is loaded by name from the program's own resources when it is
 * built. PictureChanged resizes it to the picture, if auto-size is on, and repaints. Paint
 * stretches the picture to its dpi-scaled size and places it at the top-left or in the centre,
 * clipped to the control's bounds.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Dpi.h"
#include "platform/ui/FormDescription.h"

namespace ss::ui {

const ComponentClass Image::Class{"TImage", MakeComponent<Image>};

Image::Image(const ComponentDesc& desc, BuildContext& context)
    : GraphicControl(desc, context), autoSize_(desc.autoSize.value_or(false)), center_(desc.center) {
    if (desc.picture) picture_.LoadFromResourceName(GetModuleHandleW(nullptr), desc.picture);
    PictureChanged();
}

SIZE Image::ScaledPictureSize() {
    return {ScaleToDpi(picture_.GetWidth(), Dpi()), ScaleToDpi(picture_.GetHeight(), Dpi())};
}

void Image::PictureChanged() {
    // An empty picture keeps the designed bounds; a resize keeps the top-left corner.
    if (autoSize_ && !picture_.GetEmpty()) {
        const SIZE size = ScaledPictureSize();
        SetBounds({Left(), Top(), Left() + size.cx, Top() + size.cy});
    }
    Invalidate();
}

void Image::Paint(HDC dc) {
    if (picture_.GetEmpty()) return;
    const RECT& bounds = BoundsRect();
    // The DC is the parent's, so clipping stops a larger picture from painting over its
    // neighbours.
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    const SIZE size = ScaledPictureSize();
    POINT at{bounds.left, bounds.top};
    // The offset goes negative when the picture is larger: width 50, picture 70 gives -10, and the
    // clip trims both sides.
    if (center_) at = {bounds.left + (Width() - size.cx) / 2, bounds.top + (Height() - size.cy) / 2};
    ss::Canvas canvas(dc);
    canvas.StretchDraw({at.x, at.y, at.x + size.cx, at.y + size.cy}, picture_);
}

} // namespace ss::ui
