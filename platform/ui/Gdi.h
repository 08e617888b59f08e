#pragma once
// Scoped device contexts and the GDI handle owners the framework needs beyond those of the graphics
// module.
#include <windows.h>

#include <memory>
#include <type_traits>

#include "platform/graphics/GdiHandle.h"

namespace ss::ui {

using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniquePen = std::unique_ptr<std::remove_pointer_t<HPEN>, GdiObjectDeleter>;
using UniqueRegion = std::unique_ptr<std::remove_pointer_t<HRGN>, GdiObjectDeleter>;
using UniqueBrush = ss::UniqueBrush;
using UniqueBitmap = ss::UniqueBitmap;
using UniqueDC = ss::UniqueDC;

// BeginPaint .. EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND window) noexcept : window_(window) { dc_ = BeginPaint(window, &ps_); }
    ~PaintScope() { EndPaint(window_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const noexcept { return dc_; }
    const RECT& Area() const noexcept { return ps_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// GetDC .. ReleaseDC (a null window gives the screen).
class WindowDC {
public:
    explicit WindowDC(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() { ReleaseDC(window_, dc_); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC dc() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a DC for the scope.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) noexcept : restorer_(dc, SelectObject(dc, object)) {}

private:
    SelectionRestorer restorer_;
};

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
    HGDIOBJ original_;
};

// Fills a rectangle with one colour (0x00BBGGRR).
void FillSolid(HDC dc, const RECT& rect, COLORREF color);

} // namespace ss::ui
