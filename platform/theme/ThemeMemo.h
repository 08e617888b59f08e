#pragma once
// TTeThemeMemo: a multi-line EDIT window with a border and colours from the theme. Tab, Enter and Esc
// stay with the dialog manager, so a read-only memo does not trap the keyboard.
#include <string>

#include "platform/system/Handles.h"
#include "platform/theme/ThemeEngine.h"
#include "platform/ui/WinControl.h"

namespace ss::theme {

class ThemeMemo : public ui::WinControl, public ThemeBinding {
public:
    static const ui::ComponentClass Class;
    ThemeMemo(const ui::ComponentDesc& desc, ui::BuildContext& context);

    // The text's lines (ended by CR LF, LF or CR) replace the memo's lines.
    void SetLines(const std::string& text);
    void Clear();
    void AddLine(const std::string& line);
    std::string Text() const;

    void Loaded(ui::BuildContext& context) override { BindNamedEngine(context); }
    HBRUSH ControlColor(HDC dc) override;
    void ThemeChanged() override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    void SetText(const std::string& text);

    UniqueBrush background_;
};

} // namespace ss::theme
