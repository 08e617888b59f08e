#pragma once
// TTeThemeMessage: modal message dialogs drawn in the theme, centred on the screen. Information boxes
// are captioned "Information" with the information icon, confirmations "Confirm" with the question
// mark. Buttons Yes and No, in that order, captioned "&Yes" and "&No": the first is the default button
// (Enter), No the cancel button (Esc). The result is 6 for Yes and 7 for No; closing the box gives
// neither (mrCancel).
#include <string>

#include "platform/theme/ThemeEngine.h"
#include "platform/ui/Component.h"
#include "platform/ui/Font.h"

namespace ss::theme {

enum class MsgDlgType { Information, Confirmation };
enum MsgDlgButton : unsigned { mbYes = 1, mbNo = 2 };

class ThemeMessage : public ui::Component, public ThemeBinding {
public:
    static const ui::ComponentClass Class;
    ThemeMessage(const ui::ComponentDesc& desc, ui::BuildContext& context);
    // The component of a form's row without the form, whose font it takes unless the row sets one; bound
    // to an engine with SetEngine.
    ThemeMessage(const ui::ComponentDesc& desc, const ui::FontDesc& formFont);

    int MessageDlg(const std::wstring& message, MsgDlgType type, unsigned buttons, int helpContext);

    void Loaded(ui::BuildContext& context) override { BindNamedEngine(context); }
    void ThemeChanged() override {}

private:
    ui::FontDesc font_;
    unsigned borderIcons_;
};

} // namespace ss::theme
