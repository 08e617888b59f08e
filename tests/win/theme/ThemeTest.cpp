// The theme pack: engine, themed frame, controls, keyboard handling, message dialog, and the
// application's exception guard around their handlers.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Exception.h"
#include "platform/system/Handles.h"
#include "platform/theme/HighContrast.h"
#include "platform/theme/Themes.h"
#include "platform/ui/Application.h"
#include "tests/support/BoxWatcher.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/PixelSurface.h"
#include "tests/support/WindowText.h"
#include "tests/win/theme/SampleForm.h"

using namespace ss;
using namespace ss::theme;
using ss::test::BoxWatcher;
using ss::test::DialogAnswer;
using ss::test::WindowText;
using ss::theme::test::SampleForm;

namespace {

// Searches the registered classes one by one by display name. An unknown name throws logic_error
// carrying that name, so a misspelt name shows up in the failing test's report instead of some
// other theme being used.
const ThemeClass& ClassNamed(const char* name) {
    for (const ThemeClass* c : RegisteredThemeClasses())
        if (std::string(c->displayName) == name) return *c;
    throw std::logic_error(name);
}

// Lets the form settle: paints, focus changes, posted messages.
void Pump(ui::Application& app) {
    // Takes about 50 ms: five rounds of message processing, 10 ms apart.
    for (int i = 0; i < 5; ++i) {
        app.ProcessMessages();
        Sleep(10);
    }
}

// Posts keys to the focused window as the keyboard would deliver them, through the application's loop.
void Key(ui::Application& app, WORD vk) {
    const HWND focus = GetFocus();
    // The keys are posted, not sent, so they pass through Application::ProcessMessages like real
    // input. The key-down lParam of 1 is a repeat count of one, and 0xC0000001 adds the
    // previous-state and transition bits that a real key-up carries.
    PostMessageW(focus, WM_KEYDOWN, vk, 1);
    PostMessageW(focus, WM_KEYUP, vk, 0xC0000001);
    Pump(app);
}

void AltLetter(ui::Application& app, char letter) {
    // 0x20000001 sets bit 29, the context code that marks Alt as held, with a repeat count of one,
    // so the form sees Alt plus the letter.
    PostMessageW(GetFocus(), WM_SYSCHAR, static_cast<WPARAM>(letter), 0x20000001);
    Pump(app);
}

// Builds the sample form and puts it in front. app must stay declared before form: members are
// built in declaration order, and form is a reference into what app creates.
struct Sample {
    ui::Application app;
    ui::Form& form;
    Sample() : form(app.CreateForm<ui::Form>(SampleForm())) {
        // This title is the caption the error box must show in the click-handler test.
        app.SetTitle("Setup");
        form.Show();
        // Bringing the form to the foreground gives it the keyboard focus, which Key and AltLetter
        // depend on because they post to GetFocus().
        SetForegroundWindow(form.Handle());
        Pump(app);
    }
    template <class T> T& Find(const char* name) { return form.Find<T>(name); }
};

TEST(ThemeEngine, StoredThemeSwitchShiftAndRetheme) {
    Sample s;
    auto& engine = s.Find<ThemeEngine>("TeThemeEngine1");
    // MetalLuna is the theme stored in the sample's engine row.
    EXPECT_STREQ(engine.CurrentThemeClass().displayName, "MetalLuna");
    EXPECT_EQ(s.form.GetColor(), styles::kMetalLuna.face)
        << "ColorAutoChanging gives the form the theme's face";

    engine.SetThemeClass(ClassNamed("Luna"));
    EXPECT_EQ(engine.Style().captionFrom, styles::kLuna.captionFrom);
    EXPECT_EQ(s.form.GetColor(), styles::kLuna.face);

    // Shifts apply to the current theme's colours. The expected value is the stored colour passed
    // through ShiftHue first, then ShiftBrightness.
    engine.SetDeltaHue(120);
    EXPECT_NE(engine.Style().captionFrom, styles::kLuna.captionFrom);
    EXPECT_EQ(engine.Style().captionFrom, ShiftHue(styles::kLuna.captionFrom, 120));
    engine.SetDeltaBrightness(50);
    EXPECT_EQ(engine.Style().captionFrom, ShiftBrightness(ShiftHue(styles::kLuna.captionFrom, 120), 50));

    // The plain theme allows no adjustment and draws with the system's colours.
    engine.SetThemeClass(ClassNamed("No Theme"));
    EXPECT_EQ(engine.Style().face, ui::clBtnFace);
    EXPECT_EQ(engine.Style().captionFrom, ui::clActiveCaption);

    // High contrast: system colours whatever the theme.
    engine.SetThemeClass(ClassNamed("KDE"));
    // The hue 120 and brightness 50 shifts set above are still in force here. With high contrast
    // forced on, the face and the form colour still fall back to clBtnFace. Once it is off, KDE's
    // face comes back with both shifts applied, which shows that switching themes kept them.
    OverrideHighContrast(true);
    engine.SystemSettingsChanged();
    EXPECT_EQ(engine.Style().face, ui::clBtnFace);
    EXPECT_EQ(s.form.GetColor(), ui::clBtnFace);
    OverrideHighContrast(false);
    engine.SystemSettingsChanged();
    EXPECT_EQ(s.form.GetColor(), ShiftBrightness(ShiftHue(styles::kKDE.face, 120), 50));
    // Clears the forced value before the test ends, so later tests do not run with it.
    OverrideHighContrast(std::nullopt);
}

TEST(ThemeStyle, ShiftsLeaveColoursAloneAtZeroAndSystemColoursAlways) {
    for (const ThemeClass* c : RegisteredThemeClasses()) {
        // Zero shifts must return every colour of every registered style unchanged. kStyleColors
        // lists the colour members as pointers to members, which are read through .*.
        const ThemeStyle shifted = ShiftedStyle(*c->style, 0, 0);
        for (auto member : kStyleColors) EXPECT_EQ(shifted.*member, c->style->*member) << c->displayName;
    }
    // System colours are never shifted. For RGB colours, a hue shift of 120 turns pure red into
    // pure green and -120 turns it into pure blue. A brightness shift of 100 either way drives
    // grey 100 to white or to black.
    EXPECT_EQ(ShiftHue(ui::clBtnFace, 90), ui::clBtnFace);
    EXPECT_EQ(ShiftHue(ui::RGBColor(255, 0, 0), 120), ui::RGBColor(0, 255, 0));
    EXPECT_EQ(ShiftHue(ui::RGBColor(255, 0, 0), -120), ui::RGBColor(0, 0, 255));
    EXPECT_EQ(ShiftBrightness(ui::RGBColor(100, 100, 100), 100), ui::RGBColor(255, 255, 255));
    EXPECT_EQ(ShiftBrightness(ui::RGBColor(100, 100, 100), -100), ui::RGBColor(0, 0, 0));
}

TEST(ThemeForm, DrawsItsFrameAroundTheKeptClientAreaAndPassesTheCaptionOn) {
    Sample s;
    auto& frame = s.Find<ThemeForm>("TeThemeForm1");
    RECT client{};
    GetClientRect(s.form.Handle(), &client);
    // The client size is the descriptor's 494 by 366, while the system caption style is removed.
    EXPECT_EQ(client.right, 494);
    EXPECT_EQ(client.bottom, 366);
    EXPECT_FALSE(GetWindowLongPtrW(s.form.Handle(), GWL_STYLE) & WS_CAPTION) << "no system caption";
    EXPECT_TRUE(GetWindowLongPtrW(s.form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) << "the form's stay-on-top";

    frame.SetCaption(L"Setup - My Saver");
    EXPECT_EQ(WindowText(s.form.Handle()), "Setup - My Saver");

    // The caption bar drags (HTCAPTION), the close box closes.
    RECT window{};
    GetWindowRect(s.form.Handle(), &window);
    const RECT caption = frame.CaptionRect(), close = frame.CloseBoxRect();
    // WM_NCHITTEST takes screen coordinates. The lambda therefore adds the window's position to
    // offsets measured from its top-left corner, and MAKELPARAM puts x in the low word.
    auto hit = [&](int x, int y) {
        return SendMessageA(s.form.Handle(), WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
    };
    EXPECT_EQ(hit(caption.left + 20, (caption.top + caption.bottom) / 2), HTCAPTION);
    EXPECT_EQ(hit((close.left + close.right) / 2, (close.top + close.bottom) / 2), HTCLOSE);
    // This point lies well below the caption, inside the client area.
    EXPECT_EQ(hit(200, caption.bottom + 100), HTCLIENT);

    // Another theme changes the caption height and keeps the client size.
    s.Find<ThemeEngine>("TeThemeEngine1").SetThemeClass(ClassNamed("Lines"));
    // The caption height changes with the theme while the client area stays 494 by 366.
    GetClientRect(s.form.Handle(), &client);
    EXPECT_EQ(client.right, 494);
    EXPECT_EQ(client.bottom, 366);
    EXPECT_EQ(frame.CaptionRect().bottom - frame.CaptionRect().top, styles::kLines.captionHeight);

    std::vector<std::string> closed;
    s.form.OnClose = [&](ui::CloseAction&) { closed.push_back("closed"); };
    // The system close command must reach OnClose exactly once.
    SendMessageA(s.form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(closed.size(), 1u);
}

// The window's outline: the top corners rounded in a theme that has them, following the window's size;
// square (no region) in another theme and while maximised.
TEST(ThemeForm, OutlineFollowsTheThemeTheSizeAndMaximising) {
    Sample s;
    auto& engine = s.Find<ThemeEngine>("TeThemeEngine1");
    const HWND w = s.form.Handle();
    struct Outline {
        bool region;
        bool cornerCut;
        RECT box;
    };
    // GetWindowRgn copies the window's region into r and returns ERROR when the window has none.
    // Region coordinates are relative to the window's top-left corner, so the box of a full
    // outline ends at the window's width and height. cornerCut holds when the top-left pixel is
    // outside the region while the middle of the top edge is inside, which is what a rounded
    // top-left corner gives.
    auto outline = [&] {
        UniqueRegion r(CreateRectRgn(0, 0, 0, 0));
        Outline o{GetWindowRgn(w, r.get()) != ERROR, false, {}};
        if (o.region) {
            GetRgnBox(r.get(), &o.box);
            o.cornerCut = !PtInRegion(r.get(), 0, 0) && PtInRegion(r.get(), o.box.right / 2, 0);
        }
        return o;
    };
    auto windowSize = [&] {
        RECT r{};
        GetWindowRect(w, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };

    Outline o = outline();
    ASSERT_TRUE(o.region) << "MetalLuna rounds its corners";
    EXPECT_TRUE(o.cornerCut);
    EXPECT_EQ(o.box.right, windowSize().cx);
    EXPECT_EQ(o.box.bottom, windowSize().cy);

    // Grows the window by 40 by 30 without moving it or changing its z-order.
    SetWindowPos(w, nullptr, 0, 0, windowSize().cx + 40, windowSize().cy + 30, SWP_NOMOVE | SWP_NOZORDER);
    Pump(s.app);
    o = outline();
    EXPECT_EQ(o.box.right, windowSize().cx) << "a larger window, a larger outline";
    EXPECT_EQ(o.box.bottom, windowSize().cy);

    engine.SetThemeClass(ClassNamed("Lines"));
    EXPECT_FALSE(outline().region) << "a square theme";
    engine.SetThemeClass(ClassNamed("MetalLuna"));
    EXPECT_TRUE(outline().cornerCut) << "rounded again";

    // While maximised the window has no region. On restore the rounded outline returns and again
    // spans the window's width.
    ShowWindow(w, SW_MAXIMIZE);
    Pump(s.app);
    EXPECT_FALSE(outline().region) << "maximised";
    ShowWindow(w, SW_RESTORE);
    Pump(s.app);
    o = outline();
    EXPECT_TRUE(o.cornerCut) << "restored";
    EXPECT_EQ(o.box.right, windowSize().cx);
}

TEST(ThemeForm, ToolWindowWithoutCaptionButtons) {
    ui::Application app;
    // A frame with no border icons and the tool-window frame style, on a form that starts
    // maximised.
    const ui::ComponentDesc frameRow[] = {{.name = "TeThemeForm1",
                                           .type = &ThemeForm::Class,
                                           .caption = "FormBK",
                                           .borderIcons = 0,
                                           .frameStyle = ui::FrameStyle::ToolWindow,
                                           .performance = ui::FramePerformance::NoBuffer}};
    ui::Form form({.name = "FormBK",
                   .caption = "FormBK",
                   .clientWidth = 688,
                   .clientHeight = 453,
                   .borderIcons = ui::biMinimize,
                   .windowState = ui::WindowState::Maximized,
                   .components = frameRow});
    auto& frame = form.Find<ThemeForm>("TeThemeForm1");
    EXPECT_FALSE(frame.HasCloseBox());
    EXPECT_TRUE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // Leaves the frame without any engine before the form is shown, so the maximised layout below
    // is checked with no theme attached.
    ThemeEngine* none = nullptr;
    frame.SetEngine(none);
    form.Show();
    Pump(app);
    EXPECT_TRUE(IsZoomed(form.Handle()));
    RECT client{};
    GetClientRect(form.Handle(), &client);
    // Maximised, the client area spans the full primary-screen width. Its height stays below the
    // screen height, the room the caption bar takes.
    EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN)) << "maximised: no side borders";
    EXPECT_LT(client.bottom, GetSystemMetrics(SM_CYSCREEN)) << "the caption bar stays";
}

TEST(ThemeButton, ClicksByMessageSpaceAltLetterAndTabOrder) {
    Sample s;
    std::vector<std::string> clicks;
    for (const char* name : {"Button1", "Button2", "Button3"})
        s.Find<ThemeButton>(name).OnClick = [&clicks, name] { clicks.push_back(name); };
    auto& next = s.Find<ThemeButton>("Button2");
    EXPECT_EQ(WindowText(next.Handle()), "&Next >");

    // Each way of clicking is tried once, in this order: BM_CLICK, Space on the focused button,
    // then two Alt letters. The upper-case 'B' still finds "< &Back", so the mnemonic match
    // ignores case.
    SendMessageA(next.Handle(), BM_CLICK, 0, 0);
    next.SetFocus();
    Key(s.app, VK_SPACE);
    AltLetter(s.app, 'c'); // "&Cancel"
    AltLetter(s.app, 'B'); // "< &Back"
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button2", "Button2", "Button3", "Button1"}));

    // Hidden or disabled buttons take no click from the keyboard.
    clicks.clear();
    s.Find<ThemeButton>("Button1").SetVisible(false);
    s.Find<ThemeButton>("Button3").SetEnabled(false);
    EXPECT_FALSE(IsWindowVisible(s.Find<ThemeButton>("Button1").Handle()));
    EXPECT_FALSE(IsWindowEnabled(s.Find<ThemeButton>("Button3").Handle()));
    AltLetter(s.app, 'b');
    AltLetter(s.app, 'c');
    EXPECT_TRUE(clicks.empty());

    // Tab follows the tab order: memo, check box on the page, then the buttons that can take it.
    s.Find<ThemeMemo>("MemoLicense").SetFocus();
    // Tab starts in the memo (tab order 0), reaches the check box (1), and then goes to Button2,
    // because Button1 is hidden.
    Key(s.app, VK_TAB);
    EXPECT_EQ(GetFocus(), s.Find<ThemeCheckBox>("cbSetDefault").Handle());
    Key(s.app, VK_TAB);
    EXPECT_EQ(GetFocus(), next.Handle());
}

TEST(ThemeButton, AnErrorInAClickHandlerShowsTheTitledBoxAndTheLoopGoesOn) {
    Sample s;
    BoxWatcher boxes;
    int later = 0;
    // The handler throws EWriteError. Both clicks are posted so that they run inside the
    // application's loop, where the error must produce exactly one box. That box carries the
    // application title "Setup" and the exception's message, and the second click must still run
    // afterwards.
    s.Find<ThemeButton>("Button2").OnClick = [] { throw EWriteError("Stream write error"); };
    s.Find<ThemeButton>("Button1").OnClick = [&] { ++later; };
    PostMessageW(s.Find<ThemeButton>("Button2").Handle(), BM_CLICK, 0, 0);
    Pump(s.app);
    PostMessageW(s.Find<ThemeButton>("Button1").Handle(), BM_CLICK, 0, 0);
    Pump(s.app);
    EXPECT_EQ(later, 1);
    // The error did not end the application.
    EXPECT_FALSE(s.app.Terminated());
    const auto seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Setup");
    EXPECT_EQ(seen[0].text, "Stream write error");
}

TEST(ThemeCheckBox, TogglesLikeAStandardCheckBox) {
    Sample s;
    auto& box = s.Find<ThemeCheckBox>("cbSetDefault");
    // The box starts checked, as the sample's row sets it, and the native BM_GETCHECK agrees.
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(SendMessageA(box.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    // BM_CLICK, Space and BM_SETCHECK each change the state that Checked() reports.
    SendMessageA(box.Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(box.Checked());
    box.SetFocus();
    Key(s.app, VK_SPACE);
    EXPECT_TRUE(box.Checked());
    SendMessageA(box.Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(WindowText(box.Handle()), "Set as Windows &default Screen Saver.");
}

TEST(ThemeMemo, SetsLinesClearsAndAddsLines) {
    Sample s;
    auto& memo = s.Find<ThemeMemo>("MemoLicense");
    // Mixed line ends (CRLF, LF and a lone CR) all come back as CRLF, giving four lines.
    memo.SetLines("first\r\nsecond\nthird\rfourth");
    EXPECT_EQ(memo.Text(), "first\r\nsecond\r\nthird\r\nfourth");
    EXPECT_EQ(SendMessageA(memo.Handle(), EM_GETLINECOUNT, 0, 0), 4);

    memo.Clear();
    // Each AddLine ends its line with CRLF, so after Clear the text finishes with a trailing CRLF.
    memo.AddLine("Destination directory:");
    memo.AddLine("    C:\\WINDOWS\\system32");
    EXPECT_EQ(memo.Text(), "Destination directory:\r\n    C:\\WINDOWS\\system32\r\n");
    EXPECT_TRUE(GetWindowLongPtrW(memo.Handle(), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(GetWindowLongPtrW(memo.Handle(), GWL_STYLE) & WS_VSCROLL);
}

TEST(ThemeProgressBar, KeepsThirtyTwoBitRangeAndPosition) {
    Sample s;
    auto& bar = s.Find<ThemeProgressBar>("ProgressBar1");
    // Values far beyond 16 bits, up to 2'000'000'000, must come back unchanged. The Pump
    // afterwards lets the bar paint with them.
    bar.SetMin(0);
    bar.SetMax(2'000'000'000);
    bar.SetPosition(1'500'000'000);
    EXPECT_EQ(bar.Max(), 2'000'000'000);
    EXPECT_EQ(bar.Position(), 1'500'000'000);
    Pump(s.app);
}

// A copy loop moves the bar faster than it repaints: whatever it skipped, the screen ends on the last
// position.
TEST(ThemeProgressBar, ShowsTheLastPositionOfAFastRun) {
    Sample s;
    auto& bar = s.Find<ThemeProgressBar>("ProgressBar1");
    bar.SetMax(1000);
    // 701 positions, 0 to 700, each get only one round of message processing, so paints can fall
    // behind. Ending at 700 of 1000 means the bar should be 70% full.
    for (int32_t position = 0; position <= 700; ++position) {
        bar.SetPosition(position);
        s.app.ProcessMessages();
    }
    // Gives the bar 300 ms of message pumping to catch up before its pixels are read.
    const auto end = GetTickCount64() + 300;
    while (GetTickCount64() < end) Pump(s.app);

    ss::test::PixelSurface shown(bar.Width(), bar.Height());
    ss::test::Capture(bar.Handle(), shown);
    // Samples the middle row. The trough colour is taken three pixels in from the right end, which
    // 70% never reaches. With the sample's width of 417, the filled check lands at x 287 and the
    // empty one at x 296.
    const int middle = bar.Height() / 2;
    const uint32_t trough = shown.At(bar.Width() - 3, middle);
    EXPECT_NE(shown.At(bar.Width() * 69 / 100, middle), trough) << "filled up to 70%";
    EXPECT_EQ(shown.At(bar.Width() * 71 / 100, middle), trough) << "and no further";
}

// The bar keeps its drawing buffer from one paint to the next: grown, it paints its whole new size.
TEST(ThemeProgressBar, PaintsAllOfItsNewSizeAfterGrowing) {
    Sample s;
    auto& bar = s.Find<ThemeProgressBar>("ProgressBar1");
    bar.SetMax(100);
    bar.SetPosition(50);
    Pump(s.app);
    const RECT first = bar.BoundsRect();
    // After a first paint at half full, grows the bar 20 pixels wider and 5 taller, from 417 by 25
    // to 437 by 30.
    bar.SetBounds({first.left, first.top, first.right + 20, first.bottom + 5});
    Pump(s.app);

    ss::test::PixelSurface shown(bar.Width(), bar.Height());
    ss::test::Capture(bar.Handle(), shown);
    const int middle = bar.Height() / 2, right = bar.Width() - 1, bottom = bar.Height() - 1;
    // At 50 of 100 the fill ends at mid-width, so 60% of the width is trough. With 437 pixels the
    // checks fall at x 214 (filled) and x 222 (trough). The last checks compare the new right and
    // bottom edges with pixels on the left edge and the bottom-left, so the border must be drawn
    // at the new size.
    const uint32_t trough = shown.At(bar.Width() * 60 / 100, middle);
    EXPECT_NE(shown.At(bar.Width() * 49 / 100, middle), trough) << "filled up to half of the new width";
    EXPECT_EQ(shown.At(bar.Width() * 51 / 100, middle), trough) << "and no further";
    EXPECT_EQ(shown.At(right - 2, bottom - 2), trough) << "the trough reaches the new corner";
    EXPECT_EQ(shown.At(right, middle), shown.At(0, middle)) << "the border runs along the new right edge";
    EXPECT_EQ(shown.At(right - 2, bottom), shown.At(2, bottom)) << "and along the new bottom";
}

TEST(ThemeMessage, AnswersSixForYesSevenForNoAndNeitherWhenClosed) {
    Sample s;
    auto& message = s.Find<ThemeMessage>("TeThemeMessage1");
    // Builds a DialogAnswer action that posts one key press to the dialog's focused control.
    const auto key = [](WORD vk) {
        return [vk](HWND, HWND focus) {
            PostMessageW(focus, WM_KEYDOWN, vk, 1);
            PostMessageW(focus, WM_KEYUP, vk, 0xC0000001);
        };
    };
    {
        // DialogAnswer is given the caption the box is expected to carry and what to do to it. 6
        // and 7 are the Win32 IDYES and IDNO results.
        DialogAnswer answer("Information", key(VK_RETURN));
        // Enter answers Yes.
        EXPECT_EQ(message.MessageDlg(L"This will install My Saver. Do you wish to continue?",
                                     MsgDlgType::Information, mbYes | mbNo, 0),
                  6);
        EXPECT_EQ(answer.Buttons(), (std::vector<std::string>{"&Yes", "&No"}));
    }
    {
        DialogAnswer answer("Confirm", key(VK_ESCAPE));
        // Escape answers No.
        EXPECT_EQ(message.MessageDlg(L"Exit Setup?", MsgDlgType::Confirmation, mbYes | mbNo, 0), 7);
    }
    {
        DialogAnswer answer("Confirm",
                            [](HWND, HWND focus) { PostMessageW(focus, WM_SYSCHAR, 'n', 0x20000001); });
        EXPECT_EQ(message.MessageDlg(L"Exit Setup?", MsgDlgType::Confirmation, mbYes | mbNo, 0), 7);
    }
    {
        DialogAnswer answer("Confirm", [](HWND dialog, HWND) {
            // Clicks the Yes button, found among the dialog's children by its window class and
            // caption.
            PostMessageW(FindWindowExA(dialog, nullptr, "TTeThemeButton", "&Yes"), BM_CLICK, 0, 0);
        });
        EXPECT_EQ(message.MessageDlg(L"Exit Setup?", MsgDlgType::Confirmation, mbYes | mbNo, 0), 6);
    }
    {
        DialogAnswer answer("Information", [](HWND dialog, HWND) { PostMessageW(dialog, WM_CLOSE, 0, 0); });
        // Closing the box without pressing a button gives a result that is neither Yes nor No.
        const int result = message.MessageDlg(L"Closed", MsgDlgType::Information, mbYes | mbNo, 0);
        EXPECT_NE(result, 6);
        EXPECT_NE(result, 7);
    }
    // The wizard is usable again afterwards.
    EXPECT_TRUE(IsWindowEnabled(s.form.Handle()));
}

} // namespace
