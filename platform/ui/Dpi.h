#pragma once
// Form descriptions are laid out at 96 pixels per inch; positions, sizes and font heights are scaled to
// the screen's resolution when a form is built.

namespace ss::ui {

constexpr int kDesignDpi = 96;

// The screen's pixels per inch, read once per process (the system reads it once too).
int ScreenDpi();

// `value` designed at 96 dpi, at `dpi`; halves round away from zero, as MulDiv does.
int ScaleToDpi(int value, int dpi);

} // namespace ss::ui
