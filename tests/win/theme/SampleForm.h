/*
 * Builds the descriptor of a setup-wizard form with a 494 by 366 client area, which the theme
 * tests and the gallery turn into a live form. Each component is a plain row that names its
 * parent, its notebook page and its theme engine as strings. Those strings must match the rows
 * that declare them and the names callers look up, such as "TeThemeEngine1", "Button2" and
 * "MemoLicense". The bottom bevel band holds the three buttons, and the notebook fills the rest
 * with a header panel and the license page's controls. The themed controls, the frame and the
 * message dialog all point to the one engine row, which starts on MetalLuna.
 */
#pragma once
// A form with every control of the framework and the theme pack, used by the tests and the gallery.
#include "platform/theme/ThemeButton.h"
#include "platform/theme/ThemeCheckBox.h"
#include "platform/theme/ThemeEngine.h"
#include "platform/theme/ThemeForm.h"
#include "platform/theme/ThemeMemo.h"
#include "platform/theme/ThemeMessage.h"
#include "platform/theme/ThemeProgressBar.h"
#include "platform/ui/Bevel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Notebook.h"
#include "platform/ui/Panel.h"

namespace ss::theme::test {

// The layout adds up as follows. The bottom bevel (top 315, height 51) and the client-aligned
// notebook (height 315) together fill the 366-pixel client height. The buttons, at top 328 with
// height 25, sit inside the bevel band, and Button3 ends at 483 of 494. Image2 is 55 by 53 at top
// 2, which leaves a two-pixel edge in the 57-pixel header panel.
inline ui::FormDesc SampleForm() {
    using namespace ss::ui;
    // Named once so that every themed row points to the same engine. It must equal the name of the
    // ThemeEngine row below.
    constexpr const char* engine = "TeThemeEngine1";
    // Page names of Notebook1. The rows' .page values all name "Process", so "Welcome" has no
    // components.
    static constexpr const char* kPages[] = {"Process", "Welcome"};
    // The initial lines of MemoLicense. Like the other arrays, they are held in static storage, so
    // they exist for the whole program whatever the returned descriptor keeps of them.
    static constexpr const char* kLicense[] = {"LICENSE AGREEMENT",
                                               "",
                                               "This screensaver is free to use and to give away.",
                                               "It comes without any warranty.",
                                               "",
                                               "Line 6",
                                               "Line 7",
                                               "Line 8",
                                               "Line 9"};
    // clang-format off
    static constexpr ComponentDesc kRows[] = {
        {.name = "Bevel1", .type = &Bevel::Class, .top = 315, .width = 494, .height = 51,
         .align = Align::Bottom, .shape = BevelShape::TopLine},
        {.name = "Notebook1", .type = &Notebook::Class, .width = 494, .height = 315, .align = Align::Client,
         .items = kPages},
        {.name = "Panel2", .type = &Panel::Class, .parent = "Notebook1", .page = "Process", .width = 494,
         .height = 57, .align = Align::Top, .bevelInner = PanelBevel::Raised, .bevelOuter = PanelBevel::Lowered},
        {.name = "Image2", .type = &Image::Class, .parent = "Panel2", .left = 437, .top = 2, .width = 55,
         .height = 53, .align = Align::Right, .center = true},
        {.name = "LabelTitle", .type = &Label::Class, .parent = "Panel2", .left = 16, .top = 16,
         .caption = "License Agreement", .font = FontDesc{.bold = true}},
        {.name = "LabelDesc", .type = &Label::Class, .parent = "Panel2", .left = 40, .top = 32,
         .caption = "Please read the following important information before continuing."},
        {.name = "Label7", .type = &Label::Class, .parent = "Notebook1", .page = "Process", .left = 40,
         .top = 72, .width = 409, .height = 33,
         .caption = "Please read the following License Agreement. Use the scroll bar or press the Page "
                    "Down key to view the rest of the agreement.",
         .wordWrap = true, .autoSize = false, .transparent = true},
        {.name = "MemoLicense", .type = &ThemeMemo::Class, .parent = "Notebook1", .page = "Process",
         .left = 40, .top = 106, .width = 417, .height = 97, .tabOrder = 0,
         .items = kLicense,
         .readOnly = true, .scrollBars = ScrollBars::Vertical, .engine = engine},
        {.name = "cbSetDefault", .type = &ThemeCheckBox::Class, .parent = "Notebook1", .page = "Process",
         .left = 40, .top = 212, .width = 241, .height = 20, .caption = "Set as Windows &default Screen Saver.",
         .tabOrder = 1, .transparent = true, .checked = true, .engine = engine},
        {.name = "LabelFileName", .type = &Label::Class, .parent = "Notebook1", .page = "Process",
         .left = 40, .top = 240, .caption = "C:\\WINDOWS\\system32\\My Saver.scr  (&& more)"},
        {.name = "ProgressBar1", .type = &ThemeProgressBar::Class, .parent = "Notebook1", .page = "Process",
         .left = 40, .top = 258, .width = 417, .height = 25, .transparent = true, .max = 1000, .position = 620,
         .smooth = true, .engine = engine},
        {.name = "Button1", .type = &ThemeButton::Class, .left = 232, .top = 328, .width = 75, .height = 25,
         .caption = "< &Back", .tabOrder = 1, .engine = engine},
        {.name = "Button2", .type = &ThemeButton::Class, .left = 312, .top = 328, .width = 75, .height = 25,
         .caption = "&Next >", .tabOrder = 2, .engine = engine},
        {.name = "Button3", .type = &ThemeButton::Class, .left = 408, .top = 328, .width = 75, .height = 25,
         .caption = "&Cancel", .tabOrder = 3, .engine = engine},
        {.name = "TeThemeEngine1", .type = &ThemeEngine::Class, .theme = "MetalLuna",
         .colorAutoChanging = true},
        {.name = "TeThemeForm1", .type = &ThemeForm::Class, .engine = engine,
         .borderIcons = biClose | biSystemMenu, .performance = FramePerformance::NoBuffer},
        {.name = "TeThemeMessage1", .type = &ThemeMessage::Class, .engine = engine,
         .borderIcons = biClose | biSystemMenu},
    };
    // clang-format on
    return {.name = "FormSample",
            .caption = "Sample",
            .clientWidth = 494,
            .clientHeight = 366,
            .position = FormPosition::ScreenCenter,
            .stayOnTop = true,
            .borderIcons = biMinimize,
            .components = kRows};
}

} // namespace ss::theme::test
