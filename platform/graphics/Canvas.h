#pragma once
// A drawing surface over a device context that the canvas does not own.
#include <windows.h>

#include "platform/system/Handles.h"

namespace ss {

class Bitmap;
class Graphic;

class Canvas {
public:
    explicit Canvas(HDC dc) noexcept : dc_(dc) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Handle() const noexcept { return dc_; }

    // The brush is a solid colour unless a pattern bitmap is set, which wins over the colour while it is
    // set; a null pattern goes back to the solid colour.
    // A pattern is copied when it is set: later changes of the bitmap do not reach the brush. An empty
    // pattern bitmap fills nothing.
    void SetBrushColor(COLORREF color);
    COLORREF BrushColor() const noexcept { return brushColor_; }
    void SetBrushBitmap(const Bitmap* pattern);
    bool HasBrushBitmap() const noexcept { return hasPattern_; }

    // Half-open rectangle; an inverted side is mirrored: Right < Left fills the columns
    // Right + 1 .. Left, Bottom < Top the rows Bottom + 1 .. Top.
    void FillRect(const RECT& rect);

    // Bounding box of the clipping region.
    RECT ClipRect() const;

    // At the graphic's own size; an empty graphic draws nothing.
    void Draw(int x, int y, Graphic& graphic);
    void StretchDraw(const RECT& rect, Graphic& graphic);

private:
    HBRUSH Brush(); // null for an empty pattern

    HDC dc_;
    COLORREF brushColor_ = RGB(255, 255, 255);
    bool hasPattern_ = false;
    UniqueBrush brush_;
};

} // namespace ss
