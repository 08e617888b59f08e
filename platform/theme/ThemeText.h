#pragma once
// Static text in the theme's colours. A window of its own (not painted by the parent like a label), so
// that screen readers and UI tests read the text of a message through WM_GETTEXT.
#include "platform/system/Handles.h"
#include "platform/theme/ThemeEngine.h"
#include "platform/ui/WinControl.h"

namespace ss::theme {

class ThemeText : public ui::WinControl, public ThemeBinding {
public:
    static const ui::ComponentClass Class;
    ThemeText(const ui::ComponentDesc& desc, ui::BuildContext& context);

    void Loaded(ui::BuildContext& context) override { BindNamedEngine(context); }
    HBRUSH ControlColor(HDC dc) override;
    void ThemeChanged() override;

private:
    UniqueBrush background_;
};

} // namespace ss::theme
