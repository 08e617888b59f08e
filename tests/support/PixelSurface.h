#pragma once
// Pixel access to what is painted: a 32-bit top-down DIB selected into a DC of its own, filled white, and
// a copy of what a window shows on the screen.
#include <windows.h>

#include <cstdint>

#include "platform/system/Handles.h"

namespace ss::test {

class PixelSurface {
public:
    PixelSurface(int width, int height)
        : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)),
          bitmap_(NewDib(width, height, bits_)), selected_(dc_.get(), bitmap_.get()) {
        Fill(RGB(255, 255, 255));
    }
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    HDC dc() const { return dc_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // 0x00RRGGBB
    uint32_t At(int x, int y) const {
        GdiFlush(); // pending drawing must reach the bits first
        return bits_[y * width_ + x] & 0xFFFFFF;
    }
    void Fill(COLORREF color) {
        GdiFlush();
        const uint32_t pixel = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = pixel;
    }

private:
    static HBITMAP NewDib(int width, int height, uint32_t*& bits) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* memory = nullptr;
        const HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
        bits = static_cast<uint32_t*>(memory);
        return dib;
    }

    int width_, height_;
    uint32_t* bits_ = nullptr;
    UniqueDC dc_;
    UniqueBitmap bitmap_;
    Selection selected_; // the bitmap leaves the DC before either goes
};

// Copies what a window shows on the screen into a surface.
inline void Capture(HWND window, PixelSurface& into) {
    const WindowDC screen(window);
    BitBlt(into.dc(), 0, 0, into.Width(), into.Height(), screen.dc(), 0, 0, SRCCOPY);
}

} // namespace ss::test
