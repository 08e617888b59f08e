#include "platform/ui/Gdi.h"

namespace ss::ui {

BufferedPaint::BufferedPaint(HDC target, const RECT& area)
    : target_(target), area_(area), memory_(CreateCompatibleDC(target)),
      bitmap_(CreateCompatibleBitmap(target, area.right - area.left, area.bottom - area.top)),
      selected_(memory_.get(), bitmap_.get()) {
    // Callers draw in the target's coordinates.
    SetWindowOrgEx(memory_.get(), area.left, area.top, nullptr);
}

BufferedPaint::~BufferedPaint() {
    BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, memory_.get(),
           area_.left, area_.top, SRCCOPY);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    // ExtTextOut with ETO_OPAQUE fills without creating a brush.
    const COLORREF old = SetBkColor(dc, color);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

} // namespace ss::ui
