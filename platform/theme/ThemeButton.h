#pragma once
// TTeThemeButton: a push button drawn in the theme. Enter clicks the default button (or the focused
// one), Esc the cancel button; a modal result ends its modal form with that result.
#include "platform/theme/OwnerDrawnButton.h"
#include "platform/ui/FormDescription.h"

namespace ss::theme {

class ThemeButton : public OwnerDrawnButton {
public:
    static const ui::ComponentClass Class;
    ThemeButton(const ui::ComponentDesc& desc, ui::BuildContext& context);

    void Loaded(ui::BuildContext& context) override;
    void Notify(WORD code) override;
    bool TakesReturn() const override { return true; }

protected:
    void Paint(HDC dc, const RECT& r, const ButtonState& state) override;

private:
    bool isDefault_;
    bool cancel_;
    int modalResult_;
};

} // namespace ss::theme
