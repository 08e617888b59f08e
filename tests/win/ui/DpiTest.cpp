// A form description at 192 dpi: positions, sizes and fonts scale by two. Wine reads the resolution
// from HKCU\Control Panel\Desktop\LogPixels when a process starts, so at 96 dpi this program sets 192
// there, runs itself again, and puts the old value back (CTest runs it alone: RUN_SERIAL).
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "platform/system/Handles.h"
#include "platform/theme/ThemeButton.h"
#include "platform/theme/ThemeEngine.h"
#include "platform/theme/ThemeForm.h"
#include "platform/theme/Themes.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bevel.h"
#include "platform/ui/Dpi.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Notebook.h"
#include "platform/ui/Panel.h"

using namespace ss;

namespace {

// The form as designed at 96 dpi. Each expected value in the test below is its number here
// doubled; for example, clientWidth 494 becomes 988 and clientHeight 366 becomes 732.
ui::FormDesc Wizard() {
    using namespace ss::ui;
    // These tables have static storage, so the description returned below can still refer to them
    // after Wizard returns.
    static constexpr const char* kPages[] = {"Process"};
    // clang-format off
    static constexpr ComponentDesc kRows[] = {
        {.name = "Bevel1", .type = &Bevel::Class, .top = 315, .width = 494, .height = 51,
         .align = Align::Bottom, .shape = BevelShape::TopLine},
        {.name = "Notebook1", .type = &Notebook::Class, .width = 494, .height = 315, .align = Align::Client,
         .items = kPages},
        {.name = "Panel2", .type = &Panel::Class, .parent = "Notebook1", .page = "Process", .width = 494,
         .height = 57, .align = Align::Top, .bevelInner = PanelBevel::Raised, .bevelOuter = PanelBevel::Lowered},
        {.name = "LabelTitle", .type = &Label::Class, .parent = "Panel2", .left = 16, .top = 16,
         .caption = "License Agreement", .font = FontDesc{.bold = true}},
        {.name = "Button2", .type = &theme::ThemeButton::Class, .left = 312, .top = 328, .width = 75,
         .height = 25, .caption = "&Next >", .engine = "TeThemeEngine1"},
        {.name = "TeThemeEngine1", .type = &theme::ThemeEngine::Class, .theme = "MetalLuna"},
        {.name = "TeThemeForm1", .type = &theme::ThemeForm::Class, .engine = "TeThemeEngine1"},
    };
    // clang-format on
    return {.name = "FormMain",
            .clientWidth = 494,
            .clientHeight = 366,
            .position = FormPosition::ScreenCenter,
            .components = kRows};
}

TEST(Dpi, FormDescriptionScalesAt192) {
    // This guard holds in the child that main starts after writing 192 to the registry. At any
    // other resolution, every doubled number below would be wrong.
    ASSERT_EQ(ui::ScreenDpi(), 192);
    ui::Application app;
    ui::Form form(Wizard());
    RECT client{};
    GetClientRect(form.Handle(), &client);
    // 494 × 2 = 988.
    EXPECT_EQ(client.right, 988);
    // 366 × 2 = 732.
    EXPECT_EQ(client.bottom, 732);
    const RECT bevel = form.Find<ui::Bevel>("Bevel1").BoundsRect();
    // The bevel is bottom-aligned, so its top is the client height minus its own height: 732 − 102
    // = 630. That also equals the designed top of 315 doubled.
    EXPECT_EQ(bevel.top, 630);
    // The designed height of 51, doubled.
    EXPECT_EQ(bevel.bottom - bevel.top, 102);
    RECT button{};
    GetWindowRect(form.Find<theme::ThemeButton>("Button2").Handle(), &button);
    // A RECT is two POINTs, so a count of 2 converts both corners from screen coordinates to the
    // form's client coordinates.
    MapWindowPoints(HWND_DESKTOP, form.Handle(), reinterpret_cast<POINT*>(&button), 2);
    // The designed left of 312, doubled.
    EXPECT_EQ(button.left, 624);
    // The designed top of 328, doubled.
    EXPECT_EQ(button.top, 656);
    // The designed width of 75, doubled.
    EXPECT_EQ(button.right - button.left, 150);
    // The designed height of 25, doubled.
    EXPECT_EQ(button.bottom - button.top, 50);
    // Fonts scale too: the bold title is about twice as tall as at 96 dpi (13 pixels there).
    const auto& title = form.Find<ui::Label>("LabelTitle");
    // The designed left of 16 inside Panel2, doubled.
    EXPECT_EQ(title.Left(), 32);
    // This is only a lower bound, so the font's own rounding at 192 dpi is allowed for.
    EXPECT_GE(title.Height(), 24);
    // The themed frame's caption bar follows the resolution as well.
    const RECT caption = form.Find<theme::ThemeForm>("TeThemeForm1").CaptionRect();
    // The theme style's caption height is a 96 dpi value, so the frame must show it doubled.
    EXPECT_EQ(caption.bottom - caption.top, 2 * theme::styles::kMetalLuna.captionHeight);
}

// HKCU\Control Panel\Desktop\LogPixels for the time of one child run.
class LogPixels {
public:
    // Opens the Desktop key, creating it if it is missing. It keeps the current LogPixels value if
    // one can be read, then writes the requested dpi as a REG_DWORD.
    explicit LogPixels(DWORD dpi) {
        HKEY opened = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &opened, nullptr);
        key_.reset(opened);
        // size starts at one DWORD. old_ is set only when the query succeeds; otherwise it stays
        // empty.
        DWORD value = 0, size = sizeof value;
        if (RegQueryValueExA(key_.get(), "LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&value),
                             &size) == ERROR_SUCCESS)
            old_ = value;
        RegSetValueExA(key_.get(), "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof dpi);
    }
    // Puts back the saved value. If there was none, it deletes LogPixels, so the key ends as it
    // was before the constructor ran.
    ~LogPixels() {
        if (old_)
            RegSetValueExA(key_.get(), "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*old_),
                           sizeof *old_);
        else
            RegDeleteValueA(key_.get(), "LogPixels");
    }
    // Copying is deleted, because two copies would each restore the value in their destructors.
    LogPixels(const LogPixels&) = delete;
    LogPixels& operator=(const LogPixels&) = delete;

private:
    // The opened key stays held here, so the destructor can write or delete through it.
    UniqueKey key_;
    // This is empty when LogPixels could not be read before the change.
    std::optional<DWORD> old_;
};

// Starts this same program again while LogPixels reads 192 and returns the child's exit code. The
// dpi object lives until the return, so the old value is restored only after the child ends or the
// wait gives up.
int RunSelfAt192() {
    LogPixels dpi(192);
    // The first member, cb, must carry the structure's size. The rest stays zero.
    STARTUPINFOA si{sizeof(si)};
    PROCESS_INFORMATION pi{};
    // CreateProcessA takes a writable command-line buffer, so the process's command line is copied
    // into a string first.
    std::string command = GetCommandLineA();
    // If the child cannot be started, the run counts as a failure.
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        return 1;
    // Both handles that CreateProcessA returns are taken over here.
    const UniqueHandle process(pi.hProcess), thread(pi.hThread);
    // The wait lasts at most 120000 ms, which is two minutes. A child still running then reports
    // STILL_ACTIVE, which is a nonzero exit code.
    WaitForSingleObject(process.get(), 120000);
    // The code starts at 1, so it stays a failure if GetExitCodeProcess cannot fill it in.
    DWORD code = 1;
    GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
}

} // namespace

int main(int argc, char** argv) {
    // Only the process that already sees 192 dpi runs the tests. Any other process becomes the
    // parent that relaunches itself.
    if (ui::ScreenDpi() != 192) return RunSelfAt192();
    // The parent passes the whole command line to the child unchanged, so the gtest flags are
    // parsed here in the child.
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
