/*
 * Keeps the GDI brush lazily: the setters drop it and Brush builds a solid one on demand, so
 * FillRect uses the latest setting. Draw and StretchDraw pass the target rectangle on to the
 * graphic.
 */
#include "platform/graphics/Canvas.h"

#include <utility>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

namespace ss {

void Canvas::SetBrushColor(COLORREF color) {
    brushColor_ = color;
    // While a pattern is set its brush is kept; the new colour applies once
    // SetBrushBitmap(nullptr) clears the pattern.
    if (!hasPattern_) brush_.reset();
}

void Canvas::SetBrushBitmap(const Bitmap* pattern) {
    brush_.reset();
    hasPattern_ = pattern != nullptr;
    // A pattern bitmap without a handle leaves brush_ null with hasPattern_ set, so Brush returns
    // null and FillRect fills nothing.
    if (hasPattern_ && pattern->Handle()) brush_.reset(CreatePatternBrush(pattern->Handle()));
}

HBRUSH Canvas::Brush() {
    if (!brush_ && !hasPattern_) brush_.reset(CreateSolidBrush(brushColor_));
    return brush_.get();
}

void Canvas::FillRect(const RECT& rect) {
    // Mirrored sides are normalised here so the rule does not depend on the GDI implementation.
    RECT r = rect;
    // Example: left 10, right 4 becomes left 5, right 11, which fills columns 5 to 10.
    if (r.right < r.left) r = {r.right + 1, r.top, r.left + 1, r.bottom};
    if (r.bottom < r.top) r = {r.left, r.bottom + 1, r.right, r.top + 1};
    if (HBRUSH brush = Brush()) ::FillRect(dc_, &r, brush);
}

RECT Canvas::ClipRect() const {
    RECT r{};
    GetClipBox(dc_, &r);
    return r;
}

void Canvas::Draw(int x, int y, Graphic& graphic) {
    // Checked first because an empty graphic has no meaningful width or height to build the
    // rectangle from.
    if (graphic.GetEmpty()) return;
    const RECT r{x, y, x + graphic.GetWidth(), y + graphic.GetHeight()};
    graphic.Draw(*this, r);
}

void Canvas::StretchDraw(const RECT& rect, Graphic& graphic) {
    graphic.Draw(*this, rect);
}

} // namespace ss
