#pragma once
// TTeThemeProgressBar: a smooth bar drawn in the theme, with 32-bit minimum, maximum and position.
// It repaints only when the filled width changes, and at most once a frame, so a copy loop that advances it
// often stays cheap.
#include <cstdint>

#include "platform/theme/ThemeEngine.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/WinControl.h"

namespace ss::theme {

class ThemeProgressBar : public ui::WinControl, public ThemeBinding, public ui::AccessibleSource {
public:
    static const ui::ComponentClass Class;
    ThemeProgressBar(const ui::ComponentDesc& desc, ui::BuildContext& context);

    int32_t Min() const noexcept { return min_; }
    int32_t Max() const noexcept { return max_; }
    int32_t Position() const noexcept { return position_; }
    void SetMin(int32_t value);
    void SetMax(int32_t value);
    void SetPosition(int32_t value);

    void Loaded(ui::BuildContext& context) override { BindNamedEngine(context); }
    void ThemeChanged() override { Invalidate(); }

    // Screen readers read it as a progress bar named "Progress" with its whole percentage ("42%") as value.
    std::optional<LONG> AccessibleRole() override { return ROLE_SYSTEM_PROGRESSBAR; }
    std::optional<std::wstring> AccessibleName() override { return L"Progress"; }
    std::optional<std::wstring> AccessibleValue() override;
    std::optional<LONG> AccessibleState() override { return STATE_SYSTEM_READONLY; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    ui::AccessibleSource* Accessible() override { return this; }

private:
    struct Shown {
        int filledPixels;
        int percent;
    };
    double Fraction() const;
    Shown Showing() const;
    // Repaints when the filled width has moved, and tells screen readers when the percentage has.
    void Changed(Shown before);
    // The filled width moved: painted now when no frame is running, else when the frame ends.
    void Moved();
    void Repaint();
    void Draw(HDC target);
    LRESULT OnFrameEnd();
    LRESULT OnPaint();

    int32_t min_, max_, position_;
    bool vertical_;
    bool border_;
    bool transparent_;
    bool framing_ = false;      // the frame timer runs
    bool movedInFrame_ = false; // a move waits for the end of the frame
    ui::PaintBuffer buffer_;    // kept: the bar repaints many times a second while a copy runs
};

} // namespace ss::theme
