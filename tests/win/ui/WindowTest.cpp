// A window that cannot be made: the error names its window class, and nothing goes on with a window that
// does not exist.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Notebook.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Window.h"
#include "tests/support/RefusedWindowClass.h"

using namespace ss::ui;
using ss::test::RefusedWindowClass;

namespace {

// Refuses its own creation at the message given.
class RefusingWindow : public Window {
public:
    void Make() { CreateHandle("SsRefusingWindow", 0, 0, WS_POPUP, "", RECT{0, 0, 10, 10}, nullptr, 0); }
    UINT refusedAt = 0;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == refusedAt) return message == WM_CREATE ? -1 : FALSE;
        return Window::HandleMessage(message, wParam, lParam);
    }
};

// The message a failed creation raises, or "" when nothing was raised.
template <class Make> std::string ErrorOf(Make make) {
    try {
        make();
    } catch (const ss::Exception& error) {
        return error.Message();
    }
    return "";
}

TEST(Window, RefusedCreationRaisesNamingTheClassAndLeavesNoHandle) {
    for (UINT refusedAt : {WM_NCCREATE, WM_CREATE}) {
        SCOPED_TRACE(refusedAt == WM_CREATE ? "WM_CREATE" : "WM_NCCREATE");
        RefusingWindow window;
        window.refusedAt = refusedAt;
        EXPECT_EQ(ErrorOf([&] { window.Make(); }), "Cannot create window of class SsRefusingWindow");
        EXPECT_EQ(window.Handle(), nullptr);
        // The object is still sound: once nothing refuses, it gets its window.
        window.refusedAt = 0;
        window.Make();
        EXPECT_TRUE(IsWindow(window.Handle()));
    }
}

// A form and the windowed controls it builds, each refused by the system in turn.
TEST(Window, FormThatCannotBeMadeRaisesNamingTheRefusedClass) {
    Application app;
    // Each later component lies inside an earlier one, so a late refusal leaves children to take apart.
    const char* const pages[] = {"One", "Two"};
    const ComponentDesc rows[] = {
        {.name = "Panel1", .type = &Panel::Class, .width = 150, .height = 80},
        {.name = "Label1", .type = &Label::Class, .parent = "Panel1", .caption = "Label1"},
        {.name = "Notebook1",
         .type = &Notebook::Class,
         .parent = "Panel1",
         .top = 20,
         .width = 100,
         .height = 50,
         .items = pages},
    };
    const FormDesc desc{.name = "FormRefused", .clientWidth = 200, .clientHeight = 100, .components = rows};
    for (const char* refused : {"TForm", "TPanel", "TNotebook", "TPage"}) {
        SCOPED_TRACE(refused);
        {
            RefusedWindowClass refusal(refused);
            ASSERT_TRUE(refusal.Installed());
            EXPECT_EQ(ErrorOf([&] { app.CreateForm<Form>(desc); }),
                      std::string("Cannot create window of class ") + refused);
        }
        EXPECT_EQ(app.MainForm(), nullptr) << "no form is kept half made";
    }
    // Nothing of the failed forms is left behind to break the next one.
    Form& made = app.CreateForm<Form>(desc);
    EXPECT_EQ(made.Find<Notebook>("Notebook1").Parent(), &made.Find<Panel>("Panel1"));
    EXPECT_EQ(made.Find<Label>("Label1").Parent(), &made.Find<Panel>("Panel1"));
}

TEST(Window, ApplicationThatCannotBeMadeRaisesAndIsNoCurrentOne) {
    RefusedWindowClass refusal("TApplication");
    ASSERT_TRUE(refusal.Installed());
    EXPECT_EQ(ErrorOf([] { Application app; }), "Cannot create window of class TApplication");
    EXPECT_EQ(Application::Current(), nullptr);
}

} // namespace
