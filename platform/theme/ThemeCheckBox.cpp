/*
 * A themed check box whose checked state lives in checked_ rather than in the BUTTON window. A
 * click, BM_SETCHECK or SetChecked flips it, repaints, and raises a state-change event for screen
 * readers; BM_GETCHECK and the accessible state read it back. Paint draws a box scaled to the DPI,
 * then the caption beside it, and a focus rectangle around the text.
 */
#include "platform/theme/ThemeCheckBox.h"

#include "platform/ui/Dpi.h"
#include "platform/ui/Caption.h"
#include "platform/core/Utf8Wide.h"

namespace ss::theme {

const ui::ComponentClass ThemeCheckBox::Class{"TTeThemeCheckBox", ui::MakeComponent<ThemeCheckBox>};

ThemeCheckBox::ThemeCheckBox(const ui::ComponentDesc& desc, ui::BuildContext& context)
    : OwnerDrawnButton(desc, context, "TTeThemeCheckBox"), checked_(desc.checked) {}

void ThemeCheckBox::SetChecked(bool checked) {
    // An unchanged value causes no repaint and no accessibility event.
    if (checked == checked_) return;
    checked_ = checked;
    Invalidate();
    ui::NotifyAccessible(Handle(), EVENT_OBJECT_STATECHANGE);
}

std::optional<std::wstring> ThemeCheckBox::AccessibleName() {
    return ToWide(ui::ShownCaption(Utf8FromWide(Caption())));
}

std::optional<LONG> ThemeCheckBox::AccessibleState() {
    LONG state = STATE_SYSTEM_FOCUSABLE;
    if (checked_) state |= STATE_SYSTEM_CHECKED;
    if (Focused()) state |= STATE_SYSTEM_FOCUSED;
    if (!IsWindowEnabled(Handle())) state |= STATE_SYSTEM_UNAVAILABLE;
    if (!IsWindowVisible(Handle())) state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

void ThemeCheckBox::Notify(WORD code) {
    if (code != BN_CLICKED) return;
    SetChecked(!checked_);
    if (OnClick) OnClick();
}

void ThemeCheckBox::Paint(HDC dc, const RECT& r, const ButtonState& state) {
    const int size = ui::ScaleToDpi(13, Dpi());
    // Centres the box vertically: with r from 0 to 20 and a size of 13, top is 3.
    const int top = (r.top + r.bottom - size) / 2;
    DrawCheckBox(dc, {r.left, top, r.left + size, top + size}, Style(), checked_, state, Dpi());
    RECT text{r.left + size + ui::ScaleToDpi(5, Dpi()), r.top, r.right, r.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Rgb(state.disabled ? Style().shadow : Font().color));
    const std::wstring caption = Caption();
    DrawTextW(dc, caption.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (state.focused) {
        RECT focus = text;
        // DT_CALCRECT draws nothing; it only measures the caption, and the focus rectangle is then
        // centred like the text and grown by one pixel on each side.
        DrawTextW(dc, caption.c_str(), -1, &focus, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        const int height = focus.bottom - focus.top;
        focus = {focus.left - 1, (r.top + r.bottom - height) / 2 - 1, focus.right + 1,
                 (r.top + r.bottom + height) / 2 + 1};
        SetTextColor(dc, Rgb(Style().text));
        DrawFocusRect(dc, &focus);
    }
}

LRESULT ThemeCheckBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK: return checked_ ? BST_CHECKED : BST_UNCHECKED;
    // Any value but BST_CHECKED, including BST_INDETERMINATE, unchecks.
    case BM_SETCHECK: SetChecked(wParam == BST_CHECKED); return 0;
    default: return OwnerDrawnButton::HandleMessage(message, wParam, lParam);
    }
}

} // namespace ss::theme
