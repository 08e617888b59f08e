#pragma once
// TTeThemeCheckBox: a check box drawn in the theme; BM_GETCHECK and BM_SETCHECK work as on a standard
// check box.
#include "platform/theme/OwnerDrawnButton.h"
#include "platform/ui/FormDescription.h"

namespace ss::theme {

class ThemeCheckBox : public OwnerDrawnButton, public ui::AccessibleSource {
public:
    static const ui::ComponentClass Class;
    ThemeCheckBox(const ui::ComponentDesc& desc, ui::BuildContext& context);

    bool Checked() const noexcept { return checked_; }
    void SetChecked(bool checked);

    void Notify(WORD code) override;

    // Screen readers read it as a check box, by its caption, checked or not. (The system's object takes
    // the owner-drawn BUTTON for a push button.)
    std::optional<LONG> AccessibleRole() override { return ROLE_SYSTEM_CHECKBUTTON; }
    std::optional<std::wstring> AccessibleName() override;
    std::optional<LONG> AccessibleState() override;

protected:
    ui::AccessibleSource* Accessible() override { return this; }
    void Paint(HDC dc, const RECT& r, const ButtonState& state) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool checked_;
};

} // namespace ss::theme
