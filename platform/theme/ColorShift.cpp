/*
 * Shifts theme colours by converting them to hue, saturation and lightness, changing one part, and
 * converting back. System colours and zero shifts come back unchanged. ShiftedStyle applies the
 * hue shift and then the brightness shift to each colour member listed in kStyleColors.
 */
#include <algorithm>
#include <cmath>

#include "platform/theme/ThemeStyle.h"

namespace ss::theme {

namespace {

struct Hsl {
    double h, s, l; // degrees, 0..1, 0..1
};

Hsl ToHsl(Color c) {
    // Red is the lowest byte, then green, then blue.
    const double r = (c & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = ((c >> 16) & 0xFF) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), l = (hi + lo) / 2, d = hi - lo;
    if (d == 0) return {0, 0, l};
    const double s = l > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
    // Hue in sixths of a turn: pure green (0,1,0) gives (0-0)/1+2 = 2, times 60 = 120 degrees;
    // adding 6 keeps red-led hues with g < b positive.
    double h = hi == r ? (g - b) / d + (g < b ? 6 : 0) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
    return {h * 60, s, l};
}

double Channel(double p, double q, double t) {
    // One wrap into 0..1 is enough, because h is in 0..1 and the offsets added to it are at most a
    // third.
    t = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

Color FromHsl(Hsl c) {
    auto byte = [](double v) {
        // Halves round up, as lround does for these non-negative values; the whole part splits off exactly.
        // (lround itself is half a kilobyte of the C run time in the stub.)
        const double scaled = std::clamp(v, 0.0, 1.0) * 255;
        const int whole = static_cast<int>(scaled);
        return scaled - whole >= 0.5 ? whole + 1 : whole;
    };
    if (c.s == 0) return ui::RGBColor(byte(c.l), byte(c.l), byte(c.l));
    const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s, p = 2 * c.l - q, h = c.h / 360;
    return ui::RGBColor(byte(Channel(p, q, h + 1.0 / 3)), byte(Channel(p, q, h)),
                        byte(Channel(p, q, h - 1.0 / 3)));
}

} // namespace

Color ShiftHue(Color color, int deltaHue) {
    if (deltaHue % 360 == 0 || ui::IsSystemColor(color)) return color;
    Hsl c = ToHsl(color);
    // Adding four full turns keeps the sum non-negative for shifts down to -1440 degrees, so fmod
    // returns 0..360.
    c.h = std::fmod(c.h + deltaHue + 360.0 * 4, 360.0);
    return FromHsl(c);
}

Color ShiftBrightness(Color color, int deltaBrightness) {
    if (deltaBrightness == 0 || ui::IsSystemColor(color)) return color;
    Hsl c = ToHsl(color);
    const double amount = std::clamp(deltaBrightness, -100, 100) / 100.0;
    // Positive amounts move lightness toward 1 and negative ones toward 0: lightness 0.4 with +50
    // gives 0.4 + 0.6*0.5 = 0.7, and with -50 gives 0.2.
    c.l = amount > 0 ? c.l + (1 - c.l) * amount : c.l * (1 + amount);
    return FromHsl(c);
}

ThemeStyle ShiftedStyle(const ThemeStyle& style, int deltaHue, int deltaBrightness) {
    ThemeStyle shifted = style;
    for (Color ThemeStyle::*member : kStyleColors)
        shifted.*member = ShiftBrightness(ShiftHue(style.*member, deltaHue), deltaBrightness);
    return shifted;
}

} // namespace ss::theme
