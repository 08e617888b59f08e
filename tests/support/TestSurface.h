#pragma once
// A pixel surface with a canvas over it, for reading back what the canvas and the pictures paint. With an
// origin, the canvas's (0, 0) lies that far into the surface, so drawing just left of or above the
// origin shows; pixels are read in the canvas's coordinates.
#include <windows.h>

#include <string>

#include "platform/graphics/Canvas.h"
#include "tests/support/PixelSurface.h"

namespace ss::test {

class TestSurface {
public:
    TestSurface(int width, int height, COLORREF fill = RGB(1, 2, 3), int originX = 0, int originY = 0)
        : pixels_(width, height), originX_(originX), originY_(originY) {
        SetViewportOrgEx(pixels_.dc(), originX, originY, nullptr);
        Fill(fill);
    }

    Canvas& canvas() { return canvas_; }
    HDC dc() const { return pixels_.dc(); }
    int width() const { return pixels_.Width(); }
    int height() const { return pixels_.Height(); }
    int originX() const { return originX_; }
    int originY() const { return originY_; }

    void Fill(COLORREF color) { pixels_.Fill(color); }
    COLORREF Pixel(int x, int y) const {
        const uint32_t p = pixels_.At(x + originX_, y + originY_);
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The row of pixels as "RRGGBB" words, for readable failures.
    std::string Row(int y) const {
        std::string s;
        for (int x = -originX_; x < width() - originX_; ++x) s += Hex(Pixel(x, y)) + " ";
        return s;
    }
    static std::string Hex(COLORREF c) {
        char buf[8];
        wsprintfA(buf, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
        return buf;
    }

private:
    PixelSurface pixels_;
    int originX_;
    int originY_;
    Canvas canvas_{pixels_.dc()};
};

inline COLORREF Grey(int v) {
    return RGB(v, v, v);
}

} // namespace ss::test
