/*
 * A themed push button that registers itself with its owner form as default or cancel button once
 * loaded, and on a click sets the form's modal result before calling OnClick.
 */
#include "platform/theme/ThemeButton.h"

#include "platform/ui/Form.h"

namespace ss::theme {

const ui::ComponentClass ThemeButton::Class{"TTeThemeButton", ui::MakeComponent<ThemeButton>};

ThemeButton::ThemeButton(const ui::ComponentDesc& desc, ui::BuildContext& context)
    : OwnerDrawnButton(desc, context, "TTeThemeButton"), isDefault_(desc.isDefault), cancel_(desc.cancel),
      modalResult_(desc.modalResult) {}

void ThemeButton::Loaded(ui::BuildContext& context) {
    OwnerDrawnButton::Loaded(context);
    if (isDefault_) OwnerForm().SetDefaultButton(this);
    if (cancel_) OwnerForm().SetCancelButton(this);
}

void ThemeButton::Notify(WORD code) {
    if (code != BN_CLICKED) return;
    if (modalResult_) OwnerForm().SetModalResult(modalResult_);
    if (OnClick) OnClick();
}

void ThemeButton::Paint(HDC dc, const RECT& r, const ButtonState& state) {
    ButtonState drawn = state;
    // The default flag comes from the description, not from the state passed in, so the face marks
    // the default button.
    drawn.isDefault = isDefault_;
    DrawButtonFace(dc, r, Style(), drawn, Dpi());
    DrawButtonText(dc, r, Caption(), Style(), drawn);
}

} // namespace ss::theme
