#pragma once
// A 32-bit top-down DIB in a memory DC with a canvas over it, for reading painted pixels back. With an
// origin, the canvas's (0, 0) lies that far into the surface, so drawing just left of or above the
// origin shows; pixels are read in the canvas's coordinates.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/GdiHandle.h"

namespace ss::test {

class TestSurface {
public:
    TestSurface(int width, int height, COLORREF fill = RGB(1, 2, 3), int originX = 0, int originY = 0)
        : width_(width), height_(height), originX_(originX), originY_(originY), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<uint32_t*>(bits);
        original_ = SelectObject(dc_.get(), bitmap_.get());
        SetViewportOrgEx(dc_.get(), originX, originY, nullptr);
        Fill(fill);
    }
    ~TestSurface() { SelectObject(dc_.get(), original_); }

    Canvas& canvas() { return canvas_; }
    HDC dc() const { return dc_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    int originX() const { return originX_; }
    int originY() const { return originY_; }

    void Fill(COLORREF color) {
        GdiFlush();
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = ToPixel(color);
    }
    COLORREF Pixel(int x, int y) const {
        GdiFlush();
        const uint32_t p = bits_[(y + originY_) * width_ + x + originX_];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The row of pixels as "RRGGBB" words, for readable failures.
    std::string Row(int y) const {
        std::string s;
        for (int x = -originX_; x < width_ - originX_; ++x) s += Hex(Pixel(x, y)) + " ";
        return s;
    }
    static std::string Hex(COLORREF c) {
        char buf[8];
        wsprintfA(buf, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
        return buf;
    }

private:
    static uint32_t ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

    int width_;
    int height_;
    int originX_;
    int originY_;
    UniqueDC dc_;
    UniqueBitmap bitmap_;
    HGDIOBJ original_ = nullptr;
    uint32_t* bits_ = nullptr;
    Canvas canvas_{dc_.get()};
};

inline COLORREF Grey(int v) { return RGB(v, v, v); }

} // namespace ss::test
