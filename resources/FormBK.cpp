#include "resources/FormBK.h"

#include "platform/theme/ThemeForm.h"
#include "platform/ui/Label.h"

namespace ss {

using namespace ss::ui;

namespace {

// Bold "MS Sans Serif" at a character height of `height` pixels (negative: without internal leading).
constexpr FontDesc LabelFont(int height, Color color) {
    return {.name = "MS Sans Serif", .height = height, .bold = true, .color = color};
}

// A transparent, self-sizing label; the captions are placeholders that FormShow replaces.
constexpr ComponentDesc LabelRow(const char* name, int left, int top, int width, int height,
                                 const char* caption, FontDesc font, TextAlignment alignment,
                                 Anchors anchors) {
    ComponentDesc row{};
    row.name = name;
    row.type = &Label::Class;
    row.left = left;
    row.top = top;
    row.width = width;
    row.height = height;
    row.anchors = anchors;
    row.caption = caption;
    row.font = font;
    row.alignment = alignment;
    row.autoSize = true;
    row.transparent = true;
    return row;
}

// The frame: a tool window without caption buttons, painted straight onto the screen. Its engine is the
// wizard's, which does not exist yet when this form is built (attached to TFormBK once it does).
constexpr ComponentDesc FrameRow() {
    ComponentDesc row{};
    row.name = "TeThemeForm1";
    row.type = &theme::ThemeForm::Class;
    row.caption = "FormBK";
    row.borderIcons = 0;
    row.frameStyle = FrameStyle::ToolWindow;
    row.performance = FramePerformance::NoBuffer;
    row.stayOnTop = false;
    return row;
}

// Creation order is painting order: each shadow comes before its text.
constexpr ComponentDesc kComponents[] = {
    LabelRow("LabelCopyright2", 609, 392, 67, 16, "Copyright", LabelFont(-13, clBlack), TextAlignment::Right,
             Anchors::RightBottom),
    LabelRow("LabelTitle2", 8, 8, 54, 29, "Title", LabelFont(-24, clWindowText), TextAlignment::Left,
             Anchors::LeftTop),
    LabelRow("LabelTitle1", 6, 6, 54, 29, "Title", LabelFont(-24, RGBColor(255, 255, 117)),
             TextAlignment::Left, Anchors::LeftTop),
    LabelRow("LabelCopyright1", 608, 391, 67, 16, "Copyright", LabelFont(-13, clWhite), TextAlignment::Right,
             Anchors::RightBottom),
    FrameRow(),
};

constexpr FormDesc kFormBK{.name = "FormBK",
                           .caption = "FormBK",
                           .clientWidth = 688,
                           .clientHeight = 453,
                           .borderIcons = biMinimize,
                           .color = clBtnFace,
                           .font = {.name = "MS Sans Serif", .height = -11},
                           .windowState = WindowState::Maximized,
                           .components = kComponents};

} // namespace

const FormDesc& FormBKDesc() {
    return kFormBK;
}

} // namespace ss
