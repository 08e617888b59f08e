#include "examples/saver/SaverScene.h"

#include <algorithm>
#include <cmath>

namespace saver {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A colour of the hue circle (degrees) at the given saturation and value, as GradientFill wants it.
TRIVERTEX Vertex(int x, int y, double hue, double saturation, double value) {
    hue = std::fmod(hue, 360.0);
    if (hue < 0)
        hue += 360.0;
    const double chroma = value * saturation;
    const double side = chroma * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
    const double base = value - chroma;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue / 60.0)) {
    case 0: r = chroma, g = side; break;
    case 1: r = side, g = chroma; break;
    case 2: g = chroma, b = side; break;
    case 3: g = side, b = chroma; break;
    case 4: r = side, b = chroma; break;
    default: r = chroma, b = side; break;
    }
    const auto channel = [base](double c) { return static_cast<COLOR16>(std::lround((c + base) * 0xFF00)); };
    return TRIVERTEX{x, y, channel(r), channel(g), channel(b), 0};
}

} // namespace

void SaverScene::Paint(HDC dc, int width, int height, double seconds) {
    PaintGradient(dc, width, height, seconds);
    PaintTitle(dc, width, height, seconds);
}

// Four corners a quarter of the hue circle apart, blended over two triangles; the whole circle
// turns once in 90 seconds and the brightness breathes, so no two frames in a row differ visibly.
void SaverScene::PaintGradient(HDC dc, int width, int height, double seconds) const {
    const double hue = seconds * 4.0;
    const double breath = 0.08 * std::sin(seconds * 2 * kPi / 23.0);
    TRIVERTEX corners[4] = {
        Vertex(0, 0, hue, 0.85, 0.55 + breath),
        Vertex(width, 0, hue + 70, 0.75, 0.35 - breath),
        Vertex(width, height, hue + 160, 0.85, 0.60 + breath),
        Vertex(0, height, hue + 250, 0.80, 0.25 - breath),
    };
    GRADIENT_TRIANGLE triangles[2] = {{0, 1, 2}, {0, 2, 3}};
    GradientFill(dc, corners, 4, triangles, 2, GRADIENT_FILL_TRIANGLE);
}

// The title moves on a slow Lissajous path that keeps it inside the frame, with a soft shadow.
void SaverScene::PaintTitle(HDC dc, int width, int height, double seconds) {
    const int fontHeight = std::max(8, height / 9);
    if (!font_ || fontHeight != fontHeight_) {
        font_.reset(CreateFontA(-fontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                VARIABLE_PITCH | FF_SWISS, "Arial"));
        fontHeight_ = fontHeight;
    }
    SelectGuard font(dc, font_.get());
    SIZE text{};
    GetTextExtentPoint32A(dc, title_.c_str(), static_cast<int>(title_.size()), &text);
    const double across = 0.5 + 0.5 * std::sin(seconds * 2 * kPi / 97.0);
    const double down = 0.5 + 0.5 * std::sin(seconds * 2 * kPi / 71.0 + 1.0);
    const int x = static_cast<int>(std::max(0L, width - text.cx) * across);
    const int y = static_cast<int>(std::max(0L, height - text.cy) * down);
    const int shadow = std::max(1, fontHeight / 24);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(16, 8, 32));
    TextOutA(dc, x + shadow, y + shadow, title_.c_str(), static_cast<int>(title_.size()));
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, x, y, title_.c_str(), static_cast<int>(title_.size()));
}

} // namespace saver
