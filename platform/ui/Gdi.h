#pragma once
// Painting helpers of the framework: double-buffered painting and solid fills. The scoped DCs and GDI
// owners are in platform/system/Handles.h.
#include <windows.h>

#include <optional>

#include "platform/system/Handles.h"

namespace ss::ui {

// An off-screen bitmap that a control keeps from one paint to the next, made again only when the size asked
// for changes. Under Wine every new bitmap or memory DC costs the server a look at the display settings,
// which a control repainting many times a second pays on every paint otherwise.
class PaintBuffer {
public:
    PaintBuffer() = default;
    PaintBuffer(const PaintBuffer&) = delete;
    PaintBuffer& operator=(const PaintBuffer&) = delete;
    // A memory DC compatible with `target` holding a bitmap of exactly `size`.
    HDC Ready(HDC target, SIZE size);

private:
    SIZE size_{};
    UniqueDC memory_;
    UniqueBitmap bitmap_;
    std::optional<Selection> selected_;
};

// An off-screen copy of a rectangle of `target`: drawing goes to dc(), and the result is copied to the
// target in one piece when the scope ends, so the screen never shows a half-painted control. Each paint
// starts from the DC's state as it was made, whether its buffer is new or kept.
class BufferedPaint {
public:
    // With a buffer of its own, for this paint only.
    BufferedPaint(HDC target, const RECT& area) : BufferedPaint(target, area, own_) {}
    // With the buffer a control keeps.
    BufferedPaint(HDC target, const RECT& area, PaintBuffer& kept);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    HDC dc() const noexcept { return memory_; }

private:
    PaintBuffer own_;
    HDC target_;
    RECT area_;
    HDC memory_;
    int saved_;
};

// Fills a rectangle with one colour (0x00BBGGRR).
void FillSolid(HDC dc, const RECT& rect, COLORREF color);

} // namespace ss::ui
