#pragma once
// A theme is data: a palette, a few metrics and a few drawing styles that the themed controls read.
// Portable (no <windows.h>); colours are ui::Color values, system colours included.
#include "platform/ui/Color.h"

namespace ss::theme {

using ui::Color;

enum class ButtonLook { Classic, Flat, Gradient, Glossy };
enum class CaptionLook { Solid, Gradient, Glossy, Lines };
enum class CheckLook { Sunken, Flat, Rounded };

struct ThemeStyle {
    // The form's face and the edges drawn on it.
    Color face, text, light, shadow;

    // The frame: border, caption bar (active and inactive), close box.
    Color frameBorder, frameEdge;
    Color captionFrom, captionTo, captionText;
    Color inactiveFrom, inactiveTo, inactiveText;
    Color closeFrom, closeTo, closeGlyph;
    CaptionLook caption;
    int frameWidth, captionHeight, toolCaptionHeight; // pixels at 96 dpi
    bool roundCorners;

    // Buttons.
    Color buttonFrom, buttonTo, buttonHotFrom, buttonHotTo, buttonDownFrom, buttonDownTo;
    Color buttonBorder, buttonText, focus;
    ButtonLook button;
    int buttonRadius;

    // Memos and check boxes.
    Color window, windowText, editBorder, checkMark;
    CheckLook check;

    // Progress bars.
    Color progressBack, progressFrom, progressTo, progressBorder;
};

// Every colour of a style, for operations over the whole palette (hue and brightness shifts).
inline constexpr Color ThemeStyle::*kStyleColors[] = {
    &ThemeStyle::face,         &ThemeStyle::text,           &ThemeStyle::light,
    &ThemeStyle::shadow,       &ThemeStyle::frameBorder,    &ThemeStyle::frameEdge,
    &ThemeStyle::captionFrom,  &ThemeStyle::captionTo,      &ThemeStyle::captionText,
    &ThemeStyle::inactiveFrom, &ThemeStyle::inactiveTo,     &ThemeStyle::inactiveText,
    &ThemeStyle::closeFrom,    &ThemeStyle::closeTo,        &ThemeStyle::closeGlyph,
    &ThemeStyle::buttonFrom,   &ThemeStyle::buttonTo,       &ThemeStyle::buttonHotFrom,
    &ThemeStyle::buttonHotTo,  &ThemeStyle::buttonDownFrom, &ThemeStyle::buttonDownTo,
    &ThemeStyle::buttonBorder, &ThemeStyle::buttonText,     &ThemeStyle::focus,
    &ThemeStyle::window,       &ThemeStyle::windowText,     &ThemeStyle::editBorder,
    &ThemeStyle::checkMark,    &ThemeStyle::progressBack,   &ThemeStyle::progressFrom,
    &ThemeStyle::progressTo,   &ThemeStyle::progressBorder,
};

// The style with every colour's hue turned by `deltaHue` degrees, then its lightness moved by
// `deltaBrightness` percent of the way to white (positive) or black (negative). System colours stay;
// zero shifts leave the colours exactly as they are.
ThemeStyle ShiftedStyle(const ThemeStyle& style, int deltaHue, int deltaBrightness);

// Hue in degrees and lightness in percent of one colour, for the shifts above.
Color ShiftHue(Color color, int deltaHue);
Color ShiftBrightness(Color color, int deltaBrightness);

} // namespace ss::theme
