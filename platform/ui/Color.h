#pragma once
// Colours as forms and themes hold them: 0x00BBGGRR, or a system colour (its index with the top byte
// 0xFF), resolved when drawn so that a change of the system colours is followed at once.
// Portable: the theme data uses it without <windows.h>.
#include <cstdint>

namespace ss::ui {

using Color = int32_t;

constexpr Color SystemColor(int index) {
    return static_cast<Color>(0xFF000000u | static_cast<uint32_t>(index));
}
constexpr bool IsSystemColor(Color color) {
    return (static_cast<uint32_t>(color) & 0xFF000000u) == 0xFF000000u;
}
constexpr int SystemColorIndex(Color color) {
    return static_cast<int>(static_cast<uint32_t>(color) & 0xFFu);
}
constexpr Color RGBColor(int r, int g, int b) {
    return static_cast<Color>(r | (g << 8) | (b << 16));
}

// System colour indices (the values of the Windows COLOR_* constants).
constexpr Color clScrollBar = SystemColor(0);
constexpr Color clActiveCaption = SystemColor(2);
constexpr Color clInactiveCaption = SystemColor(3);
constexpr Color clWindow = SystemColor(5);
constexpr Color clWindowFrame = SystemColor(6);
constexpr Color clWindowText = SystemColor(8);
constexpr Color clCaptionText = SystemColor(9);
constexpr Color clActiveBorder = SystemColor(10);
constexpr Color clHighlight = SystemColor(13);
constexpr Color clHighlightText = SystemColor(14);
constexpr Color clBtnFace = SystemColor(15);
constexpr Color clBtnShadow = SystemColor(16);
constexpr Color clGrayText = SystemColor(17);
constexpr Color clBtnText = SystemColor(18);
constexpr Color clInactiveCaptionText = SystemColor(19);
constexpr Color clBtnHighlight = SystemColor(20);
constexpr Color cl3DDkShadow = SystemColor(21);
constexpr Color cl3DLight = SystemColor(22);
constexpr Color clGradientActiveCaption = SystemColor(27);
constexpr Color clGradientInactiveCaption = SystemColor(28);

constexpr Color clBlack = RGBColor(0, 0, 0);
constexpr Color clWhite = RGBColor(255, 255, 255);

// 0x00BBGGRR for drawing; system colours are looked up now.
uint32_t ColorToRGB(Color color);

} // namespace ss::ui
