#pragma once
// TTeThemeCheckBox: a check box drawn in the theme; BM_GETCHECK and BM_SETCHECK work as on a standard
// check box.
#include "platform/theme/OwnerDrawnButton.h"
#include "platform/ui/FormDescription.h"

namespace ss::theme {

class ThemeCheckBox : public OwnerDrawnButton {
public:
    static const ui::ComponentClass Class;
    ThemeCheckBox(const ui::ComponentDesc& desc, ui::BuildContext& context);

    bool Checked() const noexcept { return checked_; }
    void SetChecked(bool checked);

    void Notify(WORD code) override;

protected:
    void Paint(HDC dc, const RECT& r, const ButtonState& state) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool checked_;
};

} // namespace ss::theme
