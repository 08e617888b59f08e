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

void ThemeProgressBar::Changed(Shown before) {
    const Shown now = Showing();
    if (now.filledPixels != before.filledPixels) Invalidate();
    if (now.percent != before.percent) ui::NotifyAccessible(Handle(), EVENT_OBJECT_VALUECHANGE);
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
    default: return WinControl::HandleMessage(message, wParam, lParam);
    }
}

LRESULT ThemeProgressBar::OnPaint() {
    PaintScope paint(Handle());
    const RECT all{0, 0, Width(), Height()};
    ui::BufferedPaint buffer(paint.dc(), all);
    if (transparent_) PaintParentBackground(buffer.dc());
    DrawProgress(buffer.dc(), all, Style(), Fraction(), border_, vertical_);
    return 0;
}

} // namespace ss::theme
