#pragma once
// The common part of the themed buttons: a real BUTTON window (BS_OWNERDRAW) whose text WM_GETTEXT
// returns, clicked by the mouse, BM_CLICK, Space, or Alt+letter through the dialog manager; painted off
// screen over its parent's surface, with hot tracking.
#include <functional>
#include <string>

#include "platform/theme/ThemeEngine.h"
#include "platform/theme/ThemePainter.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/WinControl.h"

namespace ss::theme {

class OwnerDrawnButton : public ui::WinControl, public ThemeBinding {
public:
    OwnerDrawnButton(const ui::ComponentDesc& desc, ui::BuildContext& context, const char* className);

    std::function<void()> OnClick;

    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    // Clicks it as the user would (BM_CLICK).
    void Click();

    void Loaded(ui::BuildContext& context) override { BindNamedEngine(context); }
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    void ThemeChanged() override { Invalidate(); }

protected:
    virtual void Paint(HDC dc, const RECT& r, const ButtonState& state) = 0;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave();

    bool hot_ = false;
    ui::PaintBuffer buffer_; // kept: a button repaints on every hover, press and focus change
};

} // namespace ss::theme
