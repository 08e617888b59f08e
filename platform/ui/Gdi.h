#pragma once
// Painting helpers of the framework: double-buffered painting and solid fills. The scoped DCs and GDI
// owners are in platform/system/Handles.h.
#include <windows.h>

#include "platform/system/Handles.h"

namespace ss::ui {

// An off-screen copy of a rectangle of `target`: drawing goes to dc(), and the result is copied to the
// target in one piece when the scope ends, so the screen never shows a half-painted control.
class BufferedPaint {
public:
    BufferedPaint(HDC target, const RECT& area);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    HDC dc() const noexcept { return memory_.get(); }

private:
    HDC target_;
    RECT area_;
    UniqueDC memory_;
    UniqueBitmap bitmap_;
    Selection selected_;
};

// Fills a rectangle with one colour (0x00BBGGRR).
void FillSolid(HDC dc, const RECT& rect, COLORREF color);

} // namespace ss::ui
