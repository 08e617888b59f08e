#include "platform/theme/ThemeProgressBar.h"

#include <algorithm>
#include <string>

#include "platform/system/Handles.h"
#include "platform/theme/ThemePainter.h"
#include "platform/ui/FormDescription.h"
#include "platform/ui/Gdi.h"

namespace ss::theme {

const ui::ComponentClass ThemeProgressBar::Class{"TTeThemeProgressBar", ui::MakeComponent<ThemeProgressBar>};

ThemeProgressBar::ThemeProgressBar(const ui::ComponentDesc& desc, ui::BuildContext& context)
    : WinControl(desc, context), ThemeBinding(desc.engine), min_(desc.min), max_(desc.max),
      position_(desc.position), vertical_(desc.orientation == ui::ProgressOrientation::Vertical),
      border_(desc.borderShown), transparent_(desc.transparent) {
    CreateHandle("TTeThemeProgressBar", 0, 0, ChildStyle(), "", BoundsRect(), ParentHandle(), NewControlId());
}

double ThemeProgressBar::Fraction() const {
    const int64_t range = int64_t{max_} - min_;
    return range <= 0 ? 0.0 : static_cast<double>(int64_t{position_} - min_) / static_cast<double>(range);
}

ThemeProgressBar::Shown ThemeProgressBar::Showing() const {
    const int length = vertical_ ? Height() : Width();
    const double fraction = std::clamp(Fraction(), 0.0, 1.0);
    return {static_cast<int>(length * fraction), static_cast<int>(100 * fraction)};
}

namespace {

// A copy loop moves the bar by a pixel every few chunks, and every repaint costs the loop a paint; the bar
// repaints at most once a frame of this length, and the frame after the last move shows where it stopped.
// Twenty frames a second still move the bar smoothly; thirty cost a copy about 2% more time under Wine.
constexpr UINT kFrameMs = 50;
constexpr UINT_PTR kFrameTimer = 1;

} // namespace

void ThemeProgressBar::Changed(Shown before) {
    const Shown now = Showing();
    if (now.filledPixels != before.filledPixels) Moved();
    if (now.percent != before.percent) ui::NotifyAccessible(Handle(), EVENT_OBJECT_VALUECHANGE);
}

void ThemeProgressBar::Moved() {
    if (!Handle()) return;
    if (framing_) {
        movedInFrame_ = true;
        return;
    }
    Repaint();
    framing_ = SetTimer(Handle(), kFrameTimer, kFrameMs, nullptr) != 0;
}

void ThemeProgressBar::Repaint() {
    // Drawn at once through the window's DC rather than invalidated: under Wine the round trip of an
    // invalidation, a WM_PAINT and BeginPaint costs about three times the drawing itself. A hidden bar is
    // drawn whole when it is shown.
    if (!IsWindowVisible(Handle())) return;
    const WindowDC dc(Handle());
    Draw(dc.dc());
}

void ThemeProgressBar::Draw(HDC target) {
    // The client area alone: the bar has no frame and no children.
    const RECT all{0, 0, Width(), Height()};
    ui::BufferedPaint buffer(target, all, buffer_);
    if (transparent_) PaintParentBackground(buffer.dc());
    DrawProgress(buffer.dc(), all, Style(), Fraction(), border_, vertical_);
}

LRESULT ThemeProgressBar::OnFrameEnd() {
    if (movedInFrame_) {
        movedInFrame_ = false;
        Repaint();
    } else {
        KillTimer(Handle(), kFrameTimer);
        framing_ = false;
    }
    return 0;
}

void ThemeProgressBar::SetMin(int32_t value) {
    const Shown before = Showing();
    min_ = value;
    Changed(before);
}

void ThemeProgressBar::SetMax(int32_t value) {
    const Shown before = Showing();
    max_ = value;
    Changed(before);
}

void ThemeProgressBar::SetPosition(int32_t value) {
    const Shown before = Showing();
    position_ = value;
    Changed(before);
}

std::optional<std::wstring> ThemeProgressBar::AccessibleValue() {
    // Digits are ASCII; std::to_wstring would bring in the C99 wide printf.
    const std::string digits = std::to_string(Showing().percent);
    return std::wstring(digits.begin(), digits.end()) + L"%";
}

LRESULT ThemeProgressBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return OnPaint();
    case WM_TIMER:
        return wParam == kFrameTimer ? OnFrameEnd() : WinControl::HandleMessage(message, wParam, lParam);
    default: return WinControl::HandleMessage(message, wParam, lParam);
    }
}

LRESULT ThemeProgressBar::OnPaint() {
    const PaintScope paint(Handle());
    Draw(paint.dc());
    return 0;
}

} // namespace ss::theme
