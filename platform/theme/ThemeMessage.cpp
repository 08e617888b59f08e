/*
 * Builds and shows a modal message box as a form assembled from row descriptions. MessageDlg
 * measures the text, picks the Yes and No buttons asked for and computes a layout in 96-dpi
 * pixels. It then builds a Form with an icon, a text and buttons under a ThemeForm frame, binds
 * each themed row to this component's engine and runs it modally. The returned value is the form's
 * modal result.
 */
#include "platform/theme/ThemeMessage.h"

#include <algorithm>
#include <vector>

#include "platform/system/Handles.h"
#include "platform/theme/ThemeButton.h"
#include "platform/theme/ThemeForm.h"
#include "platform/theme/ThemeText.h"
#include "platform/core/Utf8Wide.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dpi.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/Image.h"

namespace ss::theme {

const ui::ComponentClass ThemeMessage::Class{"TTeThemeMessage", ui::MakeComponent<ThemeMessage>};

namespace {

// The dialog's layout, in pixels at 96 dpi.
constexpr int kMargin = 16, kIcon = 32, kButtonWidth = 75, kButtonHeight = 25, kButtonGap = 8,
              kMaxTextWidth = 360;

SIZE MeasureText(const std::string& text, const ui::FontDesc& font) {
    WindowDC screen(nullptr);
    // Measured at the design dpi, the same units as the layout constants.
    Selection selected(screen.dc(), ui::FontHandleFor(font, ui::kDesignDpi, text));
    RECT r{0, 0, kMaxTextWidth, 0};
    // DT_CALCRECT wraps the text at kMaxTextWidth and only measures it, returning the needed width
    // and height in r.
    DrawTextW(screen.dc(), ToWide(text).c_str(), -1, &r,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    return {r.right, r.bottom};
}

void PaintIcon(ui::Image& image, MsgDlgType type, Color face) {
    ss::Bitmap& picture = image.Picture();
    picture.SetSize(kIcon, kIcon);
    // The bitmap is filled with the face colour first, so the icon's transparent parts show the
    // dialog's colour.
    picture.GetCanvas().SetBrushColor(Rgb(face));
    picture.GetCanvas().FillRect({0, 0, kIcon, kIcon});
    const HICON icon = LoadIcon(nullptr, type == MsgDlgType::Information ? IDI_INFORMATION : IDI_QUESTION);
    DrawIconEx(picture.GetCanvas().Handle(), 0, 0, icon, kIcon, kIcon, 0, nullptr, DI_NORMAL);
    image.PictureChanged();
}

} // namespace

ThemeMessage::ThemeMessage(const ui::ComponentDesc& desc, ui::BuildContext& context)
    : ThemeMessage(desc, context.OwnerForm().Font()) {}

ThemeMessage::ThemeMessage(const ui::ComponentDesc& desc, const ui::FontDesc& formFont)
    : Component(desc.name), ThemeBinding(desc.engine), font_(desc.font.value_or(formFont)),
      borderIcons_(desc.borderIcons) {}

int ThemeMessage::MessageDlg(const std::wstring& message, MsgDlgType type, unsigned buttons,
                             int helpContext) {
    const std::string text = Utf8FromWide(message);
    const SIZE textSize = MeasureText(text, font_);

    struct Choice {
        MsgDlgButton button;
        const char* name;
        const char* caption;
        int result;
    };
    // Static, so the pointers kept in shown stay valid; the order here is the order of the
    // buttons.
    static constexpr Choice kChoices[] = {{mbYes, "Yes", "&Yes", ui::mrYes}, {mbNo, "No", "&No", ui::mrNo}};
    std::vector<const Choice*> shown;
    for (const Choice& c : kChoices)
        if (buttons & c.button) shown.push_back(&c);

    const int n = static_cast<int>(shown.size());
    // For two buttons this gives 2 * 75 + 8 = 158; for none, 0.
    const int buttonsWidth = n * kButtonWidth + std::max(n - 1, 0) * kButtonGap;
    const int textLeft = kMargin + kIcon + kMargin;
    // For example, a text of 200 by 40 gives width max(64 + 200 + 16, 158 + 32) = 280, bodyHeight
    // 40 and buttonsTop 72.
    const int width =
        std::max(textLeft + static_cast<int>(textSize.cx) + kMargin, buttonsWidth + 2 * kMargin);
    const int bodyHeight = std::max(kIcon, static_cast<int>(textSize.cy));
    const int buttonsTop = kMargin + bodyHeight + kMargin;

    std::vector<ui::ComponentDesc> rows;
    ui::FormDesc desc{.name = "TeThemeMessageForm",
                      .clientWidth = width,
                      .clientHeight = buttonsTop + kButtonHeight + kMargin - 4,
                      .position = ui::FormPosition::ScreenCenter,
                      .borderIcons = borderIcons_,
                      .color = Style().face,
                      .font = font_};
    rows.push_back({.name = "Icon",
                    .type = &ui::Image::Class,
                    .left = kMargin,
                    .top = kMargin,
                    .width = kIcon,
                    .height = kIcon});
    rows.push_back({.name = "Message",
                    .type = &ThemeText::Class,
                    .left = textLeft,
                    .top = kMargin + (bodyHeight - textSize.cy) / 2,
                    .width = textSize.cx,
                    .height = textSize.cy,
                    .caption = text.c_str(),
                    .showAccelChar = false});
    // The buttons are centred as a group: with the example, the first starts at (280 - 158) / 2 =
    // 61.
    int left = (width - buttonsWidth) / 2, order = 0;
    for (const Choice* c : shown) {
        rows.push_back({.name = c->name,
                        .type = &ThemeButton::Class,
                        .left = left,
                        .top = buttonsTop,
                        .width = kButtonWidth,
                        .height = kButtonHeight,
                        .caption = c->caption,
                        .tabOrder = order,
                        .isDefault = order == 0,
                        .cancel = c->button == mbNo,
                        .modalResult = c->result});
        left += kButtonWidth + kButtonGap;
        ++order;
    }
    rows.push_back({.name = "Frame",
                    .type = &ThemeForm::Class,
                    .caption = type == MsgDlgType::Information ? "Information" : "Confirm",
                    .borderIcons = borderIcons_});
    desc.components = rows;

    ui::Form dialog(desc);
    // The rows were built without an engine, so the frame, the text and each button are bound here
    // by name.
    dialog.Find<ThemeForm>("Frame").SetEngine(Engine());
    dialog.Find<ThemeText>("Message").SetEngine(Engine());
    for (const Choice* c : shown) dialog.Find<ThemeButton>(c->name).SetEngine(Engine());
    dialog.SetColor(Style().face);
    PaintIcon(dialog.Find<ui::Image>("Icon"), type, Style().face);
    SetWindowContextHelpId(dialog.Handle(), static_cast<DWORD>(helpContext));
    // In front of the window the question is about, which may be a stay-on-top one.
    const HWND active = GetActiveWindow();
    if (active && ui::Window::FormOf(active))
        SetWindowLongPtrW(dialog.Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(active));
    return dialog.ShowModal();
}

} // namespace ss::theme
