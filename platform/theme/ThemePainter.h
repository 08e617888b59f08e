#pragma once
// Drawing of the themed parts, shared by the controls, frames and dialogs: each reads the theme's
// colours and drawing styles, so the ten themes differ by data, not by code.
#include <windows.h>

#include <string>

#include "platform/theme/ThemeStyle.h"

namespace ss::theme {

COLORREF Rgb(Color color);

void FillGradient(HDC dc, const RECT& r, Color from, Color to, bool vertical);

struct ButtonState {
    bool pressed = false;
    bool hot = false;
    bool focused = false;
    bool disabled = false;
    bool isDefault = false;
};

// A push button's face and border (not its text).
void DrawButtonFace(HDC dc, const RECT& r, const ThemeStyle& style, const ButtonState& state, int dpi);
// Centred single-line text with "&" accelerators.
void DrawButtonText(HDC dc, RECT r, const std::wstring& text, const ThemeStyle& style,
                    const ButtonState& state);

// A check box square with its mark.
void DrawCheckBox(HDC dc, const RECT& box, const ThemeStyle& style, bool checked, const ButtonState& state,
                  int dpi);

// A progress bar: border, trough, and the filled part (fraction 0..1).
void DrawProgress(HDC dc, const RECT& r, const ThemeStyle& style, double fraction, bool border,
                  bool vertical);

// The border of an edit box, `width` pixels inside `r`.
void DrawEditBorder(HDC dc, const RECT& r, const ThemeStyle& style, int width);

// A frame's caption bar background.
void DrawCaptionBar(HDC dc, const RECT& r, const ThemeStyle& style, bool active);
// A caption's close box.
void DrawCloseBox(HDC dc, const RECT& r, const ThemeStyle& style, bool hot, bool pressed, int dpi);

} // namespace ss::theme
