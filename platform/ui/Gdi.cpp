#include "platform/ui/Gdi.h"

namespace ss::ui {

HDC PaintBuffer::Ready(HDC target, SIZE size) {
    if (!memory_) memory_.reset(CreateCompatibleDC(target));
    if (!bitmap_ || size.cx != size_.cx || size.cy != size_.cy) {
        selected_.reset();
        bitmap_.reset(CreateCompatibleBitmap(target, size.cx, size.cy));
        selected_.emplace(memory_.get(), bitmap_.get());
        size_ = size;
    }
    return memory_.get();
}

BufferedPaint::BufferedPaint(HDC target, const RECT& area, PaintBuffer& kept)
    : target_(target), area_(area),
      memory_(kept.Ready(target, {area.right - area.left, area.bottom - area.top})), saved_(SaveDC(memory_)) {
    // Callers draw in the target's coordinates.
    SetWindowOrgEx(memory_, area.left, area.top, nullptr);
}

BufferedPaint::~BufferedPaint() {
    BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, memory_,
           area_.left, area_.top, SRCCOPY);
    // A kept buffer starts its next paint as this one did: origin, selections, colours.
    RestoreDC(memory_, saved_);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    // ExtTextOut with ETO_OPAQUE fills without creating a brush.
    const COLORREF old = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

} // namespace ss::ui
