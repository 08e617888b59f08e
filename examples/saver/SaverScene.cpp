#include "examples/saver/SaverScene.h"
#include "platform/core/Utf8Wide.h"

#include <algorithm>
#include <cmath>

namespace saver {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b; // 0 to 1
};

// A colour of the hue circle (degrees) at the given saturation and value.
Rgb FromHsv(double hue, double saturation, double value) {
    hue = std::fmod(hue, 360.0);
    if (hue < 0) hue += 360.0;
    const double chroma = value * saturation;
    const double side = chroma * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
    const double base = value - chroma;
    switch (static_cast<int>(hue / 60.0)) {
    case 0: return {base + chroma, base + side, base};
    case 1: return {base + side, base + chroma, base};
    case 2: return {base, base + chroma, base + side};
    case 3: return {base, base + side, base + chroma};
    case 4: return {base + side, base, base + chroma};
    default: return {base + chroma, base, base + side};
    }
}

Rgb Mix(Rgb from, Rgb to, double share) {
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
            from.b + (to.b - from.b) * share};
}

TRIVERTEX Vertex(int x, int y, Rgb colour) {
    const auto channel = [](double c) {
        return static_cast<COLOR16>(std::lround(std::clamp(c, 0.0, 1.0) * 0xFF00));
    };
    return TRIVERTEX{x, y, channel(colour.r), channel(colour.g), channel(colour.b), 0};
}

} // namespace

void SaverScene::Paint(HDC dc, int width, int height, double seconds) {
    PaintGradient(dc, width, height, seconds);
    PaintTitle(dc, width, height, seconds);
}

// A linear gradient between two hues that turn once in 90 seconds, while its direction sways and
// its brightness breathes. The corner colours lie on one plane, so the two triangles meet without a
// visible crease.
void SaverScene::PaintGradient(HDC dc, int width, int height, double seconds) const {
    const double hue = seconds * 4.0;
    const double breath = 0.08 * std::sin(seconds * 2 * kPi / 23.0);
    const double sway = 0.35 * std::sin(seconds * 2 * kPi / 37.0);
    const Rgb from = FromHsv(hue, 0.85, 0.62 + breath);
    const Rgb to = FromHsv(hue + 110, 0.80, 0.30 - breath);
    TRIVERTEX corners[4] = {
        Vertex(0, 0, from),
        Vertex(width, 0, Mix(from, to, 0.5 + sway)),
        Vertex(width, height, to),
        Vertex(0, height, Mix(from, to, 0.5 - sway)),
    };
    GRADIENT_TRIANGLE triangles[2] = {{0, 1, 2}, {0, 2, 3}};
    GradientFill(dc, corners, 4, triangles, 2, GRADIENT_FILL_TRIANGLE);
}

// The title moves on a slow Lissajous path that keeps it inside the frame, with a soft shadow.
void SaverScene::PaintTitle(HDC dc, int width, int height, double seconds) {
    const int fontHeight = std::max(8, height / 9);
    if (!font_ || fontHeight != fontHeight_) {
        font_.reset(CreateFontW(-fontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                VARIABLE_PITCH | FF_SWISS, L"Arial"));
        fontHeight_ = fontHeight;
    }
    ss::Selection font(dc, font_.get());
    SIZE text{};
    const std::wstring title = ss::ToWide(title_);
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &text);
    const double across = 0.5 + 0.5 * std::sin(seconds * 2 * kPi / 97.0);
    const double down = 0.5 + 0.5 * std::sin(seconds * 2 * kPi / 71.0 + 1.0);
    const int x = static_cast<int>(std::max(0L, width - text.cx) * across);
    const int y = static_cast<int>(std::max(0L, height - text.cy) * down);
    const int shadow = std::max(1, fontHeight / 24);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(16, 8, 32));
    TextOutW(dc, x + shadow, y + shadow, title.c_str(), static_cast<int>(title.size()));
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutW(dc, x, y, title.c_str(), static_cast<int>(title.size()));
}

} // namespace saver
