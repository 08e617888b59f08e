#pragma once
// Static text in the theme's colours. A window of its own (not painted by the parent like a label), so
// that screen readers and UI tests read the text of a message through WM_GETTEXT.
#include "platform/system/Handles.h"
#include "platform/theme/ThemeEngine.h"
#include "platform/ui/WinControl.h"

namespace ss::theme {

class ThemeText : public ui::WinControl, public ThemeBinding, public ui::AccessibleSource {
public:
    static const ui::ComponentClass Class;
    ThemeText(const ui::ComponentDesc& desc, ui::BuildContext& context);

    void Loaded(ui::BuildContext& context) override { BindNamedEngine(context); }
    HBRUSH ControlColor(HDC dc) override;
    void ThemeChanged() override;

    // Read as it shows: not every system's object for a static control minds that "&" marks nothing here.
    std::optional<LONG> AccessibleRole() override { return ROLE_SYSTEM_STATICTEXT; }
    std::optional<std::wstring> AccessibleName() override;

protected:
    ui::AccessibleSource* Accessible() override { return this; }

private:
    UniqueBrush background_;
    bool showAccelChar_;
};

} // namespace ss::theme
