/*
 * Provides stateless GDI drawing helpers for the theme: button faces and text, check boxes,
 * progress bars, edit borders, caption bars and close boxes. Each takes a ThemeStyle and draws
 * into the given DC, choosing shapes and colours from the style's look enums. Pens and regions are
 * owned by Unique wrappers, and Selection restores the DC's objects on return. Rounded shapes
 * combine RoundGradient's clip with RoundBorder's outline.
 */
#include "platform/theme/ThemePainter.h"

#include <algorithm>

#include "platform/system/Handles.h"
#include "platform/ui/Gdi.h"

namespace ss::theme {

namespace {

using ui::FillSolid;

void Frame(HDC dc, const RECT& r, COLORREF color) {
    // Four one-pixel strips along the inside edges of r.
    FillSolid(dc, {r.left, r.top, r.right, r.top + 1}, color);
    FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, color);
    FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom}, color);
    FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, color);
}

// Light on the top and left, dark on the bottom and right (swapped for a sunken edge).
void Edge(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left strips stop one pixel short, so the bottom and right strips own the corners
    // they share.
    FillSolid(dc, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillSolid(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillSolid(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillSolid(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void RoundBorder(HDC dc, const RECT& r, COLORREF color, int radius) {
    UniquePen pen(CreatePen(PS_SOLID, 1, color));
    Selection p(dc, pen.get());
    // A null brush leaves the inside untouched, so only the outline is drawn.
    Selection b(dc, GetStockObject(NULL_BRUSH));
    // The ellipse size is the diameter, so a radius of 3 gives 7.
    RoundRect(dc, r.left, r.top, r.right, r.bottom, radius * 2 + 1, radius * 2 + 1);
}

// Fills `r` with a vertical gradient, inside rounded corners when `radius` > 0.
void RoundGradient(HDC dc, const RECT& r, Color from, Color to, int radius) {
    const int saved = SaveDC(dc);
    if (radius > 0) {
        UniqueRegion clip(
            CreateRoundRectRgn(r.left, r.top, r.right + 1, r.bottom + 1, radius * 2 + 1, radius * 2 + 1));
        // Region coordinates are device coordinates: move it by the DC's origin.
        POINT origin{};
        GetWindowOrgEx(dc, &origin);
        OffsetRgn(clip.get(), -origin.x, -origin.y);
        ExtSelectClipRgn(dc, clip.get(), RGN_AND);
    }
    FillGradient(dc, r, from, to, true);
    // RestoreDC also restores the clip region narrowed above.
    RestoreDC(dc, saved);
}

} // namespace

COLORREF Rgb(Color color) {
    return ui::ColorToRGB(color);
}

void FillGradient(HDC dc, const RECT& r, Color from, Color to, bool vertical) {
    const COLORREF a = Rgb(from), b = Rgb(to);
    // Equal colours are a plain fill, with no call to the gradient function.
    if (a == b) {
        FillSolid(dc, r, a);
        return;
    }
    TRIVERTEX v[2] = {
        {r.left, r.top, static_cast<COLOR16>(GetRValue(a) << 8), static_cast<COLOR16>(GetGValue(a) << 8),
         static_cast<COLOR16>(GetBValue(a) << 8), 0},
        {r.right, r.bottom, static_cast<COLOR16>(GetRValue(b) << 8), static_cast<COLOR16>(GetGValue(b) << 8),
         static_cast<COLOR16>(GetBValue(b) << 8), 0},
    };
    // One rectangle from vertex 0 (upper left) to vertex 1 (lower right).
    GRADIENT_RECT g{0, 1};
    // gdi32 rather than msimg32: msimg32 is not a known DLL, so a static import of it would be looked for
    // beside the setup program first.
    GdiGradientFill(dc, v, 2, &g, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void DrawButtonFace(HDC dc, const RECT& r, const ThemeStyle& s, const ButtonState& st, int dpi) {
    // Pressed wins over hot, and hot counts only when the button is enabled.
    const Color from = st.pressed               ? s.buttonDownFrom
                       : st.hot && !st.disabled ? s.buttonHotFrom
                                                : s.buttonFrom;
    const Color to = st.pressed ? s.buttonDownTo : st.hot && !st.disabled ? s.buttonHotTo : s.buttonTo;
    const COLORREF border = Rgb(st.disabled ? s.shadow : s.buttonBorder);
    // The radius is given at 96 dpi: 3 becomes 6 at 192 dpi.
    const int radius = MulDiv(s.buttonRadius, dpi, 96);
    RECT inner = r;
    switch (s.button) {
    case ButtonLook::Classic:
        FillSolid(dc, r, Rgb(from));
        // A default or focused classic button gets an extra outer frame, pushing the raised edge
        // in by a pixel.
        if (st.isDefault || st.focused) {
            Frame(dc, inner, Rgb(s.buttonBorder));
            InflateRect(&inner, -1, -1);
        }
        // Pressed shows a single shadow frame; otherwise two nested raised edges give the classic
        // bevel.
        if (st.pressed) {
            Frame(dc, inner, Rgb(s.shadow));
        } else {
            Edge(dc, inner, Rgb(s.light), Rgb(s.buttonBorder));
            InflateRect(&inner, -1, -1);
            Edge(dc, inner, Rgb(s.face), Rgb(s.shadow));
        }
        if (st.focused) {
            RECT focus = r;
            InflateRect(&focus, -4, -4);
            SetTextColor(dc, Rgb(s.buttonText));
            SetBkColor(dc, Rgb(from));
            DrawFocusRect(dc, &focus);
        }
        return;
    case ButtonLook::Flat:
        FillSolid(dc, r, Rgb(from));
        Frame(dc, r, st.focused || st.isDefault ? Rgb(s.focus) : border);
        if (st.focused) {
            InflateRect(&inner, -1, -1);
            Frame(dc, inner, Rgb(s.focus));
        }
        return;
    case ButtonLook::Gradient:
    case ButtonLook::Glossy:
        if (s.button == ButtonLook::Glossy) {
            RoundGradient(dc, r, from, to, radius);
            RECT top = r;
            top.bottom = (r.top + r.bottom) / 2;
            // The gloss covers the upper half, two pixels in from the sides and top, fading from
            // the light colour to the face.
            InflateRect(&top, -2, 0);
            top.top += 2;
            FillGradient(dc, top, s.light, from, true);
        } else {
            RoundGradient(dc, r, from, to, radius);
        }
        RoundBorder(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, border, radius);
        if (st.focused || st.isDefault) {
            // The inner rings shrink the radius by one per pixel inward, never below zero.
            RoundBorder(dc, {r.left + 1, r.top + 1, r.right - 2, r.bottom - 2}, Rgb(s.focus),
                        std::max(radius - 1, 0));
            if (st.focused)
                RoundBorder(dc, {r.left + 2, r.top + 2, r.right - 3, r.bottom - 3}, Rgb(s.focus),
                            std::max(radius - 2, 0));
        }
        return;
    }
}

void DrawButtonText(HDC dc, RECT r, const std::wstring& text, const ThemeStyle& s, const ButtonState& st) {
    SetBkMode(dc, TRANSPARENT);
    // Only the classic look moves the text one pixel when pressed.
    if (st.pressed && s.button == ButtonLook::Classic) OffsetRect(&r, 1, 1);
    if (st.disabled && s.button == ButtonLook::Classic) {
        // Etched, as the classic look shows disabled text.
        RECT light = r;
        OffsetRect(&light, 1, 1);
        SetTextColor(dc, Rgb(s.light));
        // The light copy is drawn one pixel down and right, then the shadow text over it, giving
        // the etched look.
        DrawTextW(dc, text.c_str(), -1, &light, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SetTextColor(dc, Rgb(st.disabled ? s.shadow : s.buttonText));
    DrawTextW(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void DrawCheckBox(HDC dc, const RECT& box, const ThemeStyle& s, bool checked, const ButtonState& st,
                  int dpi) {
    // A pressed or disabled box shows the face colour instead of the window colour.
    const COLORREF back = Rgb(st.pressed || st.disabled ? s.face : s.window);
    switch (s.check) {
    case CheckLook::Sunken: {
        FillSolid(dc, box, back);
        RECT r = box;
        Edge(dc, r, Rgb(s.shadow), Rgb(s.light));
        InflateRect(&r, -1, -1);
        Edge(dc, r, Rgb(s.buttonBorder), Rgb(s.face));
        break;
    }
    case CheckLook::Flat:
        FillSolid(dc, box, back);
        Frame(dc, box, Rgb(st.hot ? s.focus : s.editBorder));
        break;
    case CheckLook::Rounded:
        RoundGradient(dc, box, st.hot ? s.buttonHotFrom : s.window, st.hot ? s.buttonHotTo : s.buttonTo, 2);
        RoundBorder(dc, {box.left, box.top, box.right - 1, box.bottom - 1},
                    Rgb(st.hot ? s.focus : s.editBorder), 2);
        break;
    }
    if (!checked) return;
    // A tick, two strokes, scaled with the box.
    const int w = box.right - box.left, h = box.bottom - box.top;
    // The tick points are in thirteenths of the box: a 13 by 13 box gives (3,6), (5,9), (10,3)
    // from its corner.
    const POINT tick[3] = {{box.left + w * 3 / 13, box.top + h * 6 / 13},
                           {box.left + w * 5 / 13, box.top + h * 9 / 13},
                           {box.left + w * 10 / 13, box.top + h * 3 / 13}};
    UniquePen pen(
        CreatePen(PS_SOLID, std::max(2, MulDiv(2, dpi, 96)), Rgb(st.disabled ? s.shadow : s.checkMark)));
    Selection p(dc, pen.get());
    Polyline(dc, tick, 3);
}

void DrawProgress(HDC dc, const RECT& r, const ThemeStyle& s, double fraction, bool border, bool vertical) {
    RECT trough = r;
    if (border) {
        Frame(dc, r, Rgb(s.progressBorder));
        InflateRect(&trough, -1, -1);
    }
    FillSolid(dc, trough, Rgb(s.progressBack));
    RECT filled = trough;
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (vertical)
        filled.top = filled.bottom - static_cast<int>((trough.bottom - trough.top) * fraction);
    else
        filled.right = filled.left + static_cast<int>((trough.right - trough.left) * fraction);
    if (IsRectEmpty(&filled)) return;
    // The gradient runs across the bar: top to bottom for a horizontal bar, left to right for a
    // vertical one.
    FillGradient(dc, filled, s.progressFrom, s.progressTo, !vertical);
    // A light line along the top gives the bar some depth.
    if (!vertical && filled.bottom - filled.top > 4)
        FillGradient(dc, {filled.left, filled.top, filled.right, filled.top + 1}, s.light, s.light, false);
}

void DrawEditBorder(HDC dc, const RECT& r, const ThemeStyle& s, int width) {
    RECT outer = r;
    // The classic look always draws two sunken edges, whatever width is asked for.
    if (s.button == ButtonLook::Classic) {
        Edge(dc, outer, Rgb(s.shadow), Rgb(s.light));
        InflateRect(&outer, -1, -1);
        Edge(dc, outer, Rgb(s.buttonBorder), Rgb(s.face));
        return;
    }
    Frame(dc, outer, Rgb(s.editBorder));
    // Beyond the one-pixel outline, width - 1 inner rings in the window colour: a width of 2 gives
    // one.
    for (int i = 1; i < width; ++i) {
        InflateRect(&outer, -1, -1);
        Frame(dc, outer, Rgb(s.window));
    }
}

void DrawCaptionBar(HDC dc, const RECT& r, const ThemeStyle& s, bool active) {
    const Color from = active ? s.captionFrom : s.inactiveFrom, to = active ? s.captionTo : s.inactiveTo;
    switch (s.caption) {
    case CaptionLook::Solid: FillSolid(dc, r, Rgb(from)); break;
    // A plain gradient runs left to right; the glossy one runs top to bottom.
    case CaptionLook::Gradient: FillGradient(dc, r, from, to, false); break;
    case CaptionLook::Glossy: {
        FillGradient(dc, r, from, to, true);
        RECT shine = r;
        // The shine covers the top two fifths, fading from the light colour into the bar's start
        // colour.
        shine.bottom = r.top + (r.bottom - r.top) * 2 / 5;
        FillGradient(dc, shine, s.light, from, true);
        break;
    }
    case CaptionLook::Lines:
        FillSolid(dc, r, Rgb(from));
        // One-pixel lines every third row, from 2 below the top to before the last row: a 20-high
        // bar gets lines at 2, 5, 8, 11, 14 and 17.
        for (int y = r.top + 2; y < r.bottom - 1; y += 3) FillSolid(dc, {r.left, y, r.right, y + 1}, Rgb(to));
        break;
    }
}

void DrawCloseBox(HDC dc, const RECT& r, const ThemeStyle& s, bool hot, bool pressed, int dpi) {
    // Pressed swaps the two colours; hot brightens them by 30 and 20.
    const Color from = pressed ? s.closeTo : hot ? ShiftBrightness(s.closeFrom, 30) : s.closeFrom;
    const Color to = pressed ? s.closeFrom : hot ? ShiftBrightness(s.closeTo, 20) : s.closeTo;
    RoundGradient(dc, r, from, to, s.roundCorners ? 3 : 0);
    RoundBorder(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, Rgb(s.closeGlyph), s.roundCorners ? 3 : 0);
    // The cross is inset by three tenths of the width: 4 for a 16-pixel box.
    const int inset = (r.right - r.left) * 3 / 10;
    UniquePen pen(CreatePen(PS_SOLID, std::max(2, MulDiv(2, dpi, 96)), Rgb(s.closeGlyph)));
    Selection p(dc, pen.get());
    MoveToEx(dc, r.left + inset, r.top + inset, nullptr);
    // LineTo stops before its end point, so the -1 keeps the cross inside the border drawn above.
    LineTo(dc, r.right - inset - 1, r.bottom - inset - 1);
    MoveToEx(dc, r.right - inset - 1, r.top + inset, nullptr);
    LineTo(dc, r.left + inset, r.bottom - inset - 1);
}

} // namespace ss::theme
