/*
 * Static text in the theme's colours: a real STATIC window holding the caption, which answers the
 * parent's colour request with the theme's text and face colours and reports its current window
 * text to screen readers.
 */
#include "platform/theme/ThemeText.h"

#include "platform/theme/ThemePainter.h"
#include "platform/ui/Caption.h"
#include "platform/ui/FormDescription.h"
#include "platform/core/Utf8Wide.h"

namespace ss::theme {

const ui::ComponentClass ThemeText::Class{"TTeThemeText", ui::MakeComponent<ThemeText>};

ThemeText::ThemeText(const ui::ComponentDesc& desc, ui::BuildContext& context)
    : WinControl(desc, context), ThemeBinding(desc.engine), showAccelChar_(desc.showAccelChar) {
    // Without showAccelChar, SS_NOPREFIX shows "&" as typed, and AccessibleName then reports the
    // text unchanged.
    const DWORD style = ChildStyle() | SS_LEFT | (desc.showAccelChar ? 0 : SS_NOPREFIX);
    CreateControlHandle("STATIC", "TTeThemeText", 0, style, desc.caption ? desc.caption : "", BoundsRect(),
                        ParentHandle(), NewControlId());
    FontChanged();
}

std::optional<std::wstring> ThemeText::AccessibleName() {
    const std::string text = ui::WindowText(Handle());
    return ToWide(showAccelChar_ ? ui::ShownCaption(text) : text);
}

HBRUSH ThemeText::ControlColor(HDC dc) {
    SetTextColor(dc, Rgb(Style().text));
    SetBkColor(dc, Rgb(Style().face));
    // Made on the first request and kept until ThemeChanged drops it, so a new face colour is
    // picked up on the next repaint.
    if (!background_) background_.reset(CreateSolidBrush(Rgb(Style().face)));
    return background_.get();
}

void ThemeText::ThemeChanged() {
    background_.reset();
    Invalidate();
}

} // namespace ss::theme
