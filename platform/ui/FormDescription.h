#pragma once
// Forms as data: a form's settings and the table of its components, in creation order, the way a form
// designer stores them. Positions and sizes are in pixels at 96 dpi, relative to the parent's client area.
// Rows are written with designated initialisers; a setting a class does not have is left at its default.
// A description is constant data: the program's forms are compiled into tables, not built at run time,
// so lists are views of arrays that outlive the description.
#include <optional>
#include <span>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layout.h"

namespace ss::ui {

struct ComponentClass;

// One byte each, since a form is a table of rows holding them.
enum class TextAlignment : unsigned char { Left, Right, Center }; // taLeftJustify, taRightJustify, taCenter
enum class PanelBevel : unsigned char { None, Lowered, Raised };
enum class BevelShape : unsigned char { Box, TopLine };
enum class BevelStyle : unsigned char { Lowered, Raised };
enum class ScrollBars : unsigned char { None, Vertical };
enum class ProgressOrientation : unsigned char { Horizontal, Vertical };

// Caption buttons of a frame.
enum BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biClose = 8 };
enum class FrameStyle : unsigned char { Standard, ToolWindow }; // kbsStandard, kbsToolWindow
enum class FramePerformance : unsigned char { Buffered, NoBuffer };

enum class FormPosition : unsigned char { Designed, ScreenCenter };
enum class WindowState : unsigned char { Normal, Minimized, Maximized };

struct ComponentDesc {
    const char* name;             // designer name, unique in the form
    const ComponentClass* type;   // the component's class, e.g. &Label::Class
    const char* parent = nullptr; // designer name of the parent; null: the form
    const char* page = nullptr;   // when the parent is a notebook: the name of its page
    int left = 0, top = 0, width = 0, height = 0;
    Align align = Align::None;
    Anchors anchors = Anchors::LeftTop;
    bool visible = true;
    const char* caption = nullptr; // label, button and check box text; frame caption
    bool showAccelChar = true;     // "&" marks an accelerator (labels)
    std::optional<FontDesc> font;  // unset: the parent's font
    std::optional<Color> color;    // unset: the parent's colour
    int tabOrder = -1;             // -1: after the ordered ones, in creation order

    // Labels
    TextAlignment alignment = TextAlignment::Left;
    bool wordWrap = false;
    std::optional<bool> autoSize; // unset: the class's default (labels on, images off)
    bool transparent = false;
    // Images
    const char* picture = nullptr; // bitmap resource name in the program's module
    bool center = false;
    // Bevels and panels
    BevelShape shape = BevelShape::Box;
    BevelStyle style = BevelStyle::Lowered;
    PanelBevel bevelInner = PanelBevel::None;
    PanelBevel bevelOuter = PanelBevel::Raised;
    // Notebooks: page names; memos: initial lines
    std::span<const char* const> items;
    // Buttons: Enter clicks the default button, Esc the cancel button; a modal result ends a modal form
    bool isDefault = false;
    bool cancel = false;
    int modalResult = 0;
    // Check boxes
    bool checked = false;
    // Memos
    bool readOnly = false;
    ScrollBars scrollBars = ScrollBars::None;
    // Progress bars
    int min = 0, max = 100, position = 0;
    bool smooth = false;
    ProgressOrientation orientation = ProgressOrientation::Horizontal;
    bool borderShown = true;
    int borderWidth = 0;

    // Theme pack: the engine a themed component draws with (designer name in this form)
    const char* engine = nullptr;
    // Theme engines
    const char* theme = nullptr; // display name of the stored theme
    bool colorAutoChanging = false;
    int deltaHue = 0, deltaBrightness = 0;
    // Theme frames
    unsigned borderIcons = biSystemMenu | biClose;
    FrameStyle frameStyle = FrameStyle::Standard;
    FramePerformance performance = FramePerformance::Buffered;
    bool stayOnTop = false;
};

struct FormDesc {
    const char* name;
    const char* caption = "";
    int clientWidth = 0, clientHeight = 0; // at 96 dpi
    FormPosition position = FormPosition::Designed;
    int left = 0, top = 0; // with FormPosition::Designed
    bool stayOnTop = false;
    unsigned borderIcons = biSystemMenu | biMinimize | biMaximize;
    Color color = clBtnFace;
    FontDesc font;
    WindowState windowState = WindowState::Normal;
    std::span<const ComponentDesc> components;
};

} // namespace ss::ui
