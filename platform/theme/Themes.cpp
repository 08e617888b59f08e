/*
 * The ten ThemeStyle constants that the theme classes point to. Each is a brace list of designated
 * initializers naming every field in the order ThemeStyle declares them, an order C++ requires, so
 * a new field must go in at its place in all ten. The nine coloured styles spell colours as
 * 0xRRGGBB through Hex, while kNoTheme uses only system colours. Flat, the first, is single-colour
 * throughout: each from/to pair is equal, with a solid caption, flat buttons and check boxes,
 * square corners and a 3-pixel frame.
 */
#include "platform/theme/Themes.h"

namespace ss::theme::styles {

namespace {
// Written as 0xRRGGBB, stored as 0x00BBGGRR.
constexpr Color Hex(unsigned rgb) {
    // Red comes from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: Hex(0x3C4858) gives
    // RGBColor(0x3C, 0x48, 0x58), that is red 60, green 72, blue 88.
    return ui::RGBColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                        static_cast<int>(rgb & 0xFF));
}
} // namespace

// clang-format off
const ThemeStyle kFlat{
    .face = Hex(0xECEDEF), .text = Hex(0x1E232A), .light = Hex(0xFFFFFF), .shadow = Hex(0xA9AFB8),
    .frameBorder = Hex(0x3C4858), .frameEdge = Hex(0x3C4858),
    .captionFrom = Hex(0x3C4858), .captionTo = Hex(0x3C4858), .captionText = Hex(0xFFFFFF),
    .inactiveFrom = Hex(0x8A939F), .inactiveTo = Hex(0x8A939F), .inactiveText = Hex(0xE4E7EB),
    .closeFrom = Hex(0x3C4858), .closeTo = Hex(0x3C4858), .closeGlyph = Hex(0xFFFFFF),
    .caption = CaptionLook::Solid, .frameWidth = 3, .captionHeight = 24, .toolCaptionHeight = 18, .roundCorners = false,
    .buttonFrom = Hex(0xFFFFFF), .buttonTo = Hex(0xFFFFFF), .buttonHotFrom = Hex(0xE2E8F0), .buttonHotTo = Hex(0xE2E8F0),
    .buttonDownFrom = Hex(0xC9D3DF), .buttonDownTo = Hex(0xC9D3DF),
    .buttonBorder = Hex(0x7D8794), .buttonText = Hex(0x1E232A), .focus = Hex(0x3C78C8),
    .button = ButtonLook::Flat, .buttonRadius = 0,
    .window = Hex(0xFFFFFF), .windowText = Hex(0x1E232A), .editBorder = Hex(0x7D8794), .checkMark = Hex(0x3C4858),
    .check = CheckLook::Flat,
    .progressBack = Hex(0xFFFFFF), .progressFrom = Hex(0x4A7DBE), .progressTo = Hex(0x4A7DBE),
    .progressBorder = Hex(0x7D8794),
};

// Highlight: a gradient caption, glossy buttons with a 3-pixel radius, rounded check boxes and a
// 4-pixel frame. Its pressed button runs the other way from the normal one: buttonFrom is lighter
// than buttonTo, while buttonDownFrom is darker than buttonDownTo. It has the second tallest
// caption, 25 pixels.
const ThemeStyle kHighlight{
    .face = Hex(0xF4EFE3), .text = Hex(0x2B2118), .light = Hex(0xFFFFFF), .shadow = Hex(0xBFB39C),
    .frameBorder = Hex(0x6E2A17), .frameEdge = Hex(0xE08A3C),
    .captionFrom = Hex(0x7A2E1E), .captionTo = Hex(0xD0652F), .captionText = Hex(0xFFF4D6),
    .inactiveFrom = Hex(0xA89080), .inactiveTo = Hex(0xCDB8A0), .inactiveText = Hex(0xF8F0E4),
    .closeFrom = Hex(0xF6C75A), .closeTo = Hex(0xE0902A), .closeGlyph = Hex(0x5A200E),
    .caption = CaptionLook::Gradient, .frameWidth = 4, .captionHeight = 25, .toolCaptionHeight = 18, .roundCorners = false,
    .buttonFrom = Hex(0xFFFBF0), .buttonTo = Hex(0xEADFC8), .buttonHotFrom = Hex(0xFFF0C0), .buttonHotTo = Hex(0xF5C860),
    .buttonDownFrom = Hex(0xF0B850), .buttonDownTo = Hex(0xFFE39A),
    .buttonBorder = Hex(0x9C7A48), .buttonText = Hex(0x2B2118), .focus = Hex(0xE0902A),
    .button = ButtonLook::Glossy, .buttonRadius = 3,
    .window = Hex(0xFFFDF8), .windowText = Hex(0x2B2118), .editBorder = Hex(0xB08850), .checkMark = Hex(0xC0501E),
    .check = CheckLook::Rounded,
    .progressBack = Hex(0xFFFDF8), .progressFrom = Hex(0xFFD36A), .progressTo = Hex(0xE07A20),
    .progressBorder = Hex(0xB08850),
};

// Lines: the only style with CaptionLook::Lines, drawn over a caption pair from 4E5C48 to 6C7C64,
// while the close box pair runs the other way. It has flat buttons with equal pairs, flat checks
// and square corners, and shares the lowest caption heights (22, and 17 for tool windows) with
// Advanced and No Theme.
const ThemeStyle kLines{
    .face = Hex(0xE7ECE5), .text = Hex(0x1F261C), .light = Hex(0xFFFFFF), .shadow = Hex(0x9FAA98),
    .frameBorder = Hex(0x3E4A3A), .frameEdge = Hex(0x7C8A74),
    .captionFrom = Hex(0x4E5C48), .captionTo = Hex(0x6C7C64), .captionText = Hex(0xFFFFFF),
    .inactiveFrom = Hex(0x98A490), .inactiveTo = Hex(0xAEB8A8), .inactiveText = Hex(0xEEF2EC),
    .closeFrom = Hex(0x6C7C64), .closeTo = Hex(0x4E5C48), .closeGlyph = Hex(0xFFFFFF),
    .caption = CaptionLook::Lines, .frameWidth = 3, .captionHeight = 22, .toolCaptionHeight = 17, .roundCorners = false,
    .buttonFrom = Hex(0xF6F8F4), .buttonTo = Hex(0xF6F8F4), .buttonHotFrom = Hex(0xDDE6D6), .buttonHotTo = Hex(0xDDE6D6),
    .buttonDownFrom = Hex(0xC4D2BA), .buttonDownTo = Hex(0xC4D2BA),
    .buttonBorder = Hex(0x4E5C48), .buttonText = Hex(0x1F261C), .focus = Hex(0x5C8A3A),
    .button = ButtonLook::Flat, .buttonRadius = 0,
    .window = Hex(0xFBFCFA), .windowText = Hex(0x1F261C), .editBorder = Hex(0x4E5C48), .checkMark = Hex(0x3E6A24),
    .check = CheckLook::Flat,
    .progressBack = Hex(0xFBFCFA), .progressFrom = Hex(0x7FB05A), .progressTo = Hex(0x4E8A2E),
    .progressBorder = Hex(0x4E5C48),
};

// Luna: a glossy caption, gradient buttons with a 3-pixel radius and flat check boxes. It has the
// tallest captions of all ten, 28 pixels and 20 for tool windows, and is one of the two styles
// with roundCorners set, MetalLuna being the other.
const ThemeStyle kLuna{
    .face = Hex(0xECE9D8), .text = Hex(0x000000), .light = Hex(0xFFFFFF), .shadow = Hex(0xACA899),
    .frameBorder = Hex(0x0831D9), .frameEdge = Hex(0x166AEE),
    .captionFrom = Hex(0x0A5FE6), .captionTo = Hex(0x3D95FF), .captionText = Hex(0xFFFFFF),
    .inactiveFrom = Hex(0x7A96DF), .inactiveTo = Hex(0x9DB9EB), .inactiveText = Hex(0xD8E4F8),
    .closeFrom = Hex(0xE8795A), .closeTo = Hex(0xC4401C), .closeGlyph = Hex(0xFFFFFF),
    .caption = CaptionLook::Glossy, .frameWidth = 4, .captionHeight = 28, .toolCaptionHeight = 20, .roundCorners = true,
    .buttonFrom = Hex(0xFFFFFF), .buttonTo = Hex(0xD6D0C5), .buttonHotFrom = Hex(0xFFF6DC), .buttonHotTo = Hex(0xF8C974),
    .buttonDownFrom = Hex(0xD1CCC1), .buttonDownTo = Hex(0xEFEDE6),
    .buttonBorder = Hex(0x003C74), .buttonText = Hex(0x000000), .focus = Hex(0x6A8CDF),
    .button = ButtonLook::Gradient, .buttonRadius = 3,
    .window = Hex(0xFFFFFF), .windowText = Hex(0x000000), .editBorder = Hex(0x7F9DB9), .checkMark = Hex(0x21A121),
    .check = CheckLook::Flat,
    .progressBack = Hex(0xFFFFFF), .progressFrom = Hex(0x7DE37D), .progressTo = Hex(0x2BA92B),
    .progressBorder = Hex(0x7F9DB9),
};

// MetalLuna: the same looks, frame width and round corners as Luna, but with rounded check boxes
// and a 27-pixel caption (19 for tool windows). Its caption runs from near white to grey, so its
// captionText is dark, unlike the light caption text of the other eight coloured styles.
const ThemeStyle kMetalLuna{
    .face = Hex(0xE4E5EA), .text = Hex(0x1A1C22), .light = Hex(0xFFFFFF), .shadow = Hex(0x9C9FAE),
    .frameBorder = Hex(0x5C6072), .frameEdge = Hex(0xB8BBC8),
    .captionFrom = Hex(0xF8F8FA), .captionTo = Hex(0xA3A6B8), .captionText = Hex(0x1C2030),
    .inactiveFrom = Hex(0xF2F2F4), .inactiveTo = Hex(0xCACCD6), .inactiveText = Hex(0x7C8092),
    .closeFrom = Hex(0xFDFDFD), .closeTo = Hex(0xB6B9C8), .closeGlyph = Hex(0x2C3040),
    .caption = CaptionLook::Glossy, .frameWidth = 4, .captionHeight = 27, .toolCaptionHeight = 19, .roundCorners = true,
    .buttonFrom = Hex(0xFDFDFE), .buttonTo = Hex(0xC7CAD6), .buttonHotFrom = Hex(0xFFFFFF), .buttonHotTo = Hex(0xB4C8E4),
    .buttonDownFrom = Hex(0xB5B8C6), .buttonDownTo = Hex(0xE6E7EE),
    .buttonBorder = Hex(0x666B80), .buttonText = Hex(0x1A1C22), .focus = Hex(0x5A7FB8),
    .button = ButtonLook::Gradient, .buttonRadius = 3,
    .window = Hex(0xFFFFFF), .windowText = Hex(0x1A1C22), .editBorder = Hex(0x8A8FA4), .checkMark = Hex(0x34508C),
    .check = CheckLook::Rounded,
    .progressBack = Hex(0xF6F6F9), .progressFrom = Hex(0x9CC0EE), .progressTo = Hex(0x3E6AB2),
    .progressBorder = Hex(0x8A8FA4),
};

// Advanced, registered under the class name TTeThemeStd: classic buttons and sunken check boxes,
// with a frame border equal to the face colour. The button, hot, close and progress pairs are each
// equal, and the pressed pair matches the normal one, so only a hot button changes colour; the
// caption is the one gradient here.
const ThemeStyle kAdvanced{
    .face = Hex(0xD4D0C8), .text = Hex(0x000000), .light = Hex(0xFFFFFF), .shadow = Hex(0x808080),
    .frameBorder = Hex(0xD4D0C8), .frameEdge = Hex(0x404040),
    .captionFrom = Hex(0x0A246A), .captionTo = Hex(0xA6CAF0), .captionText = Hex(0xFFFFFF),
    .inactiveFrom = Hex(0x808080), .inactiveTo = Hex(0xC0C0C0), .inactiveText = Hex(0xD4D0C8),
    .closeFrom = Hex(0xD4D0C8), .closeTo = Hex(0xD4D0C8), .closeGlyph = Hex(0x000000),
    .caption = CaptionLook::Gradient, .frameWidth = 4, .captionHeight = 22, .toolCaptionHeight = 17, .roundCorners = false,
    .buttonFrom = Hex(0xD4D0C8), .buttonTo = Hex(0xD4D0C8), .buttonHotFrom = Hex(0xDEDAD2), .buttonHotTo = Hex(0xDEDAD2),
    .buttonDownFrom = Hex(0xD4D0C8), .buttonDownTo = Hex(0xD4D0C8),
    .buttonBorder = Hex(0x404040), .buttonText = Hex(0x000000), .focus = Hex(0x000000),
    .button = ButtonLook::Classic, .buttonRadius = 0,
    .window = Hex(0xFFFFFF), .windowText = Hex(0x000000), .editBorder = Hex(0x808080), .checkMark = Hex(0x000000),
    .check = CheckLook::Sunken,
    .progressBack = Hex(0xD4D0C8), .progressFrom = Hex(0x0A246A), .progressTo = Hex(0x0A246A),
    .progressBorder = Hex(0x808080),
};

// Cool Flat: like Flat, with single-colour pairs everywhere, a solid caption and flat buttons and
// checks. It has the thinnest frame of all ten, 2 pixels, and a 2-pixel button radius where Flat's
// is 0. The frame, caption, close box, button border and focus all share 2A7F8F.
const ThemeStyle kCoolFlat{
    .face = Hex(0xE4EFF2), .text = Hex(0x12343B), .light = Hex(0xFFFFFF), .shadow = Hex(0x9BBCC4),
    .frameBorder = Hex(0x2A7F8F), .frameEdge = Hex(0x2A7F8F),
    .captionFrom = Hex(0x2A7F8F), .captionTo = Hex(0x2A7F8F), .captionText = Hex(0xFFFFFF),
    .inactiveFrom = Hex(0x8FB8C1), .inactiveTo = Hex(0x8FB8C1), .inactiveText = Hex(0xEAF4F6),
    .closeFrom = Hex(0x2A7F8F), .closeTo = Hex(0x2A7F8F), .closeGlyph = Hex(0xFFFFFF),
    .caption = CaptionLook::Solid, .frameWidth = 2, .captionHeight = 24, .toolCaptionHeight = 18, .roundCorners = false,
    .buttonFrom = Hex(0xF4FAFB), .buttonTo = Hex(0xF4FAFB), .buttonHotFrom = Hex(0xCDE6EC), .buttonHotTo = Hex(0xCDE6EC),
    .buttonDownFrom = Hex(0xA8D2DC), .buttonDownTo = Hex(0xA8D2DC),
    .buttonBorder = Hex(0x2A7F8F), .buttonText = Hex(0x12343B), .focus = Hex(0x2A7F8F),
    .button = ButtonLook::Flat, .buttonRadius = 2,
    .window = Hex(0xFFFFFF), .windowText = Hex(0x12343B), .editBorder = Hex(0x5FA3B1), .checkMark = Hex(0x1E6C7A),
    .check = CheckLook::Flat,
    .progressBack = Hex(0xFFFFFF), .progressFrom = Hex(0x3FA6B8), .progressTo = Hex(0x3FA6B8),
    .progressBorder = Hex(0x5FA3B1),
};

// OfficeXP: a gradient caption over a single-colour close box whose colour is also the hot button
// pair. The check mark uses the focus colour, and the progress fill runs from the pressed-button
// colour to the focus colour, so these parts stay in step within the palette.
const ThemeStyle kOfficeXP{
    .face = Hex(0xF0EEE8), .text = Hex(0x000000), .light = Hex(0xFFFFFF), .shadow = Hex(0xB5B2A8),
    .frameBorder = Hex(0x4B6A9C), .frameEdge = Hex(0x808080),
    .captionFrom = Hex(0x6B88B8), .captionTo = Hex(0x4B6A9C), .captionText = Hex(0xFFFFFF),
    .inactiveFrom = Hex(0xA8B4C8), .inactiveTo = Hex(0x94A2BA), .inactiveText = Hex(0xEEF0F4),
    .closeFrom = Hex(0xC1D2EE), .closeTo = Hex(0xC1D2EE), .closeGlyph = Hex(0x000000),
    .caption = CaptionLook::Gradient, .frameWidth = 3, .captionHeight = 23, .toolCaptionHeight = 18, .roundCorners = false,
    .buttonFrom = Hex(0xF7F6F2), .buttonTo = Hex(0xF7F6F2), .buttonHotFrom = Hex(0xC1D2EE), .buttonHotTo = Hex(0xC1D2EE),
    .buttonDownFrom = Hex(0x98B5E2), .buttonDownTo = Hex(0x98B5E2),
    .buttonBorder = Hex(0x808080), .buttonText = Hex(0x000000), .focus = Hex(0x316AC5),
    .button = ButtonLook::Flat, .buttonRadius = 0,
    .window = Hex(0xFFFFFF), .windowText = Hex(0x000000), .editBorder = Hex(0x808080), .checkMark = Hex(0x316AC5),
    .check = CheckLook::Flat,
    .progressBack = Hex(0xFFFFFF), .progressFrom = Hex(0x98B5E2), .progressTo = Hex(0x316AC5),
    .progressBorder = Hex(0x808080),
};

// KDE: a glossy caption, gradient buttons with a 2-pixel radius and rounded check boxes. Its
// inactive caption is grey with dark text (606060) where the active one carries white, and the
// frame border, caption end, focus, check mark and progress end all share 45699A.
const ThemeStyle kKDE{
    .face = Hex(0xEFEFEF), .text = Hex(0x202020), .light = Hex(0xFFFFFF), .shadow = Hex(0xA8A8A8),
    .frameBorder = Hex(0x45699A), .frameEdge = Hex(0x7FA3D0),
    .captionFrom = Hex(0x7FA9D8), .captionTo = Hex(0x45699A), .captionText = Hex(0xFFFFFF),
    .inactiveFrom = Hex(0xD8D8D8), .inactiveTo = Hex(0xB8B8B8), .inactiveText = Hex(0x606060),
    .closeFrom = Hex(0xA8C6E8), .closeTo = Hex(0x5A82B8), .closeGlyph = Hex(0xFFFFFF),
    .caption = CaptionLook::Glossy, .frameWidth = 3, .captionHeight = 24, .toolCaptionHeight = 18, .roundCorners = false,
    .buttonFrom = Hex(0xFAFAFA), .buttonTo = Hex(0xDCDCDC), .buttonHotFrom = Hex(0xFFFFFF), .buttonHotTo = Hex(0xD0DEF0),
    .buttonDownFrom = Hex(0xC8C8C8), .buttonDownTo = Hex(0xE8E8E8),
    .buttonBorder = Hex(0x8C8C8C), .buttonText = Hex(0x202020), .focus = Hex(0x45699A),
    .button = ButtonLook::Gradient, .buttonRadius = 2,
    .window = Hex(0xFFFFFF), .windowText = Hex(0x202020), .editBorder = Hex(0x8C8C8C), .checkMark = Hex(0x45699A),
    .check = CheckLook::Rounded,
    .progressBack = Hex(0xFFFFFF), .progressFrom = Hex(0x9CBDE4), .progressTo = Hex(0x45699A),
    .progressBorder = Hex(0x8C8C8C),
};

// No Theme: every colour is a ui system colour, and ShiftedStyle leaves these as they are. The
// button, hot and pressed faces are all clBtnFace, so buttons do not change colour. The caption
// gradient runs from the active caption colour to its gradient partner, and the metrics are those
// of Advanced.
const ThemeStyle kNoTheme{
    .face = ui::clBtnFace, .text = ui::clBtnText, .light = ui::clBtnHighlight, .shadow = ui::clBtnShadow,
    .frameBorder = ui::clBtnFace, .frameEdge = ui::cl3DDkShadow,
    .captionFrom = ui::clActiveCaption, .captionTo = ui::clGradientActiveCaption, .captionText = ui::clCaptionText,
    .inactiveFrom = ui::clInactiveCaption, .inactiveTo = ui::clGradientInactiveCaption,
    .inactiveText = ui::clInactiveCaptionText,
    .closeFrom = ui::clBtnFace, .closeTo = ui::clBtnFace, .closeGlyph = ui::clBtnText,
    .caption = CaptionLook::Gradient, .frameWidth = 4, .captionHeight = 22, .toolCaptionHeight = 17, .roundCorners = false,
    .buttonFrom = ui::clBtnFace, .buttonTo = ui::clBtnFace, .buttonHotFrom = ui::clBtnFace, .buttonHotTo = ui::clBtnFace,
    .buttonDownFrom = ui::clBtnFace, .buttonDownTo = ui::clBtnFace,
    .buttonBorder = ui::cl3DDkShadow, .buttonText = ui::clBtnText, .focus = ui::clBtnText,
    .button = ButtonLook::Classic, .buttonRadius = 0,
    .window = ui::clWindow, .windowText = ui::clWindowText, .editBorder = ui::clBtnShadow, .checkMark = ui::clWindowText,
    .check = CheckLook::Sunken,
    .progressBack = ui::clBtnFace, .progressFrom = ui::clHighlight, .progressTo = ui::clHighlight,
    .progressBorder = ui::clBtnShadow,
};
// clang-format on

} // namespace ss::theme::styles
