// Forms built from description tables: geometry, notebooks, labels, the application object and its
// exception guard.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/system/Handles.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bevel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Notebook.h"
#include "platform/ui/Panel.h"
#include "tests/support/BoxWatcher.h"
#include "tests/support/PixelSurface.h"

using namespace ss::ui;
using ss::test::BoxWatcher;
using ss::test::PixelSurface;

namespace {

// The wizard's layout: a bottom strip, nested notebooks, a header panel with a right-aligned image.
constexpr const char* kNotebook1Pages[] = {"Welcome", "Process"};
// Each notebook starts on the first name in its list, as the notebook test checks for Notebook1
// showing "Welcome".
constexpr const char* kNotebook3Pages[] = {"Begin", "End"};
// These names contain blanks and capitals, and SetActivePage matches them exactly.
constexpr const char* kNotebook2Pages[] = {"License Agreement", "Information before", "Ready to install",
                                           "Information after"};
// clang-format off
constexpr ComponentDesc kWizardLikeRows[] = {
    {.name = "Bevel1", .type = &Bevel::Class, .left = 0, .top = 315, .width = 494, .height = 51,
     .align = Align::Bottom, .shape = BevelShape::TopLine},
    {.name = "Notebook1", .type = &Notebook::Class, .width = 494, .height = 315, .align = Align::Client,
     .items = kNotebook1Pages},
    {.name = "Image1", .type = &Image::Class, .parent = "Notebook1", .page = "Welcome", .width = 164,
     .height = 315, .align = Align::Left},
    {.name = "Notebook3", .type = &Notebook::Class, .parent = "Notebook1", .page = "Welcome", .left = 164,
     .width = 330, .height = 315, .align = Align::Client, .items = kNotebook3Pages},
    {.name = "Label1", .type = &Label::Class, .parent = "Notebook3", .page = "Begin", .left = 16,
     .top = 16, .width = 305, .height = 49, .caption = "Welcome to the %s Setup Wizard",
     .font = FontDesc{.height = -19}, .wordWrap = true, .autoSize = false, .transparent = true},
    {.name = "Label2", .type = &Label::Class, .parent = "Notebook3", .page = "Begin", .left = 16,
     .top = 80, .caption = "This will install %s on your computer."},
    {.name = "Label11", .type = &Label::Class, .parent = "Notebook3", .page = "End", .left = 16,
     .top = 280, .caption = "Click Finish to exit Setup."},
    {.name = "Panel2", .type = &Panel::Class, .parent = "Notebook1", .page = "Process", .width = 494,
     .height = 57, .align = Align::Top, .bevelInner = PanelBevel::Raised,
     .bevelOuter = PanelBevel::Lowered},
    {.name = "Image2", .type = &Image::Class, .parent = "Panel2", .left = 437, .top = 2, .width = 55,
     .height = 53, .align = Align::Right, .center = true},
    {.name = "LabelTitle", .type = &Label::Class, .parent = "Panel2", .left = 16, .top = 16,
     .font = FontDesc{.bold = true}},
    {.name = "Notebook2", .type = &Notebook::Class, .parent = "Notebook1", .page = "Process",
     .top = 57, .width = 494, .height = 258, .align = Align::Client,
     .items = kNotebook2Pages},
};
// clang-format on

FormDesc WizardLikeForm() {
    // The components refer to the table at namespace scope, which lasts as long as the program.
    return {.name = "FormMain",
            .caption = "Setup",
            .clientWidth = 494,
            .clientHeight = 366,
            .position = FormPosition::ScreenCenter,
            .components = kWizardLikeRows};
}

// Despite its name, it returns the window's rectangle in its parent's client coordinates.
// GetWindowRect gives screen coordinates, and MapWindowPoints converts both corners.
RECT ScreenRectOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Checks position and size, not corners. The label `what` tells which component failed.
void ExpectRect(const RECT& r, int left, int top, int width, int height, const char* what) {
    EXPECT_EQ(r.left, left) << what;
    EXPECT_EQ(r.top, top) << what;
    EXPECT_EQ(r.right - r.left, width) << what;
    EXPECT_EQ(r.bottom - r.top, height) << what;
}

TEST(Form, BuiltFromTableHasTheDescribedGeometry) {
    Application app;
    Form form(WizardLikeForm());
    RECT client{};
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 494);
    EXPECT_EQ(client.bottom, 366);

    // Centred on the screen.
    RECT window{};
    GetWindowRect(form.Handle(), &window);
    // Halving the sums can round either way, so a tolerance of one pixel is allowed.
    EXPECT_NEAR((window.left + window.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((window.top + window.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

    // Bevel, Image and Label are checked through BoundsRect, and the other components through
    // their windows. The bottom-aligned bevel's top is 366 − 51 = 315.
    ExpectRect(form.Find<Bevel>("Bevel1").BoundsRect(), 0, 315, 494, 51, "Bevel1");
    auto& notebook1 = form.Find<Notebook>("Notebook1");
    // Client alignment fills what the bevel leaves: 366 − 51 = 315.
    ExpectRect(ScreenRectOf(notebook1.Handle()), 0, 0, 494, 315, "Notebook1");
    // The left-aligned image takes the full height of the Welcome page.
    ExpectRect(form.Find<Image>("Image1").BoundsRect(), 0, 0, 164, 315, "Image1");
    // Notebook3 fills the rest beside Image1: it starts at 164 with width 494 − 164 = 330.
    ExpectRect(ScreenRectOf(form.Find<Notebook>("Notebook3").Handle()), 164, 0, 330, 315, "Notebook3");
    // With autoSize false, the word-wrapped label keeps its designed 305 × 49 size.
    ExpectRect(form.Find<Label>("Label1").BoundsRect(), 16, 16, 305, 49, "Label1 keeps its size");
    // The header panel's bevels take one pixel each: the right-aligned image sits inside them.
    ExpectRect(ScreenRectOf(form.Find<Panel>("Panel2").Handle()), 0, 0, 494, 57, "Panel2");
    // With one pixel per bevel at each edge, the right-aligned image ends at 494 − 2 = 492, which
    // equals 437 + 55. Its height is 57 − 4 = 53.
    ExpectRect(form.Find<Image>("Image2").BoundsRect(), 437, 2, 55, 53, "Image2");
    // Notebook2 fills what remains below Panel2 in Notebook1: it starts at 57 with height 315 − 57
    // = 258.
    ExpectRect(ScreenRectOf(form.Find<Notebook>("Notebook2").Handle()), 0, 57, 494, 258, "Notebook2");

    // Auto-size fits a label to its text.
    auto& label2 = form.Find<Label>("Label2");
    // The bounds are loose because the measured text size depends on the installed font.
    EXPECT_GT(label2.Width(), 100);
    EXPECT_GT(label2.Height(), 8);
    EXPECT_LT(label2.Height(), 20);
}

TEST(Form, FindChecksNameAndClass) {
    Application app;
    Form form(WizardLikeForm());
    // Find throws for a name no component has.
    EXPECT_THROW(form.Find<Label>("NoSuchLabel"), ss::Exception);
    // Find also throws when the named component exists but is of another class; Bevel1 is a Bevel.
    EXPECT_THROW(form.Find<Label>("Bevel1"), ss::Exception);
}

TEST(Notebook, SwitchesPagesByExactName) {
    Application app;
    Form form(WizardLikeForm());
    // The form is shown first, because IsWindowVisible is true only when every ancestor is visible
    // too.
    form.Show();
    auto& notebook1 = form.Find<Notebook>("Notebook1");
    auto& notebook2 = form.Find<Notebook>("Notebook2");
    EXPECT_EQ(notebook1.ActivePage(), "Welcome");
    EXPECT_TRUE(IsWindowVisible(notebook1.Page("Welcome").Handle()));
    EXPECT_FALSE(IsWindowVisible(notebook1.Page("Process").Handle()));
    // Notebook2 sits on Notebook1's hidden Process page, so it is not visible whatever its own
    // state.
    EXPECT_FALSE(IsWindowVisible(notebook2.Handle())); // on the hidden page

    // Switching the outer notebook first makes the page holding Notebook2 visible.
    notebook1.SetActivePage("Process");
    notebook2.SetActivePage("Ready to install");
    EXPECT_EQ(notebook1.ActivePage(), "Process");
    EXPECT_TRUE(IsWindowVisible(notebook2.Page("Ready to install").Handle()));
    EXPECT_FALSE(IsWindowVisible(notebook2.Page("License Agreement").Handle()));
    EXPECT_FALSE(IsWindowVisible(notebook1.Page("Welcome").Handle()));

    // A name that differs in case, has a trailing blank, is empty, or belongs to another notebook
    // leaves the active page unchanged and does not throw.
    for (const char* notAPage : {"ready to install", "Ready to install ", "", "Welcome"}) {
        notebook2.SetActivePage(notAPage);
        EXPECT_EQ(notebook2.ActivePage(), "Ready to install") << notAPage;
    }
    // Page throws for a page name that is not in this notebook; "Begin" belongs to Notebook3.
    EXPECT_THROW(notebook2.Page("Begin"), ss::Exception);
}

// Paints one label on a white surface.
void PaintLabel(const std::string& caption, PixelSurface& surface) {
    // The label is transparent, so the white surface shows through and only text pixels differ.
    // Its caption is set afterwards through SetCaption.
    const ComponentDesc rows[] = {{.name = "L",
                                   .type = &Label::Class,
                                   .left = 0,
                                   .top = 0,
                                   .caption = "",
                                   .font = FontDesc{.height = -24},
                                   .transparent = true}};
    // The caller must already hold an Application; the Label test creates one before calling.
    Form form({.name = "F", .clientWidth = 200, .clientHeight = 60, .components = rows});
    auto& label = form.Find<Label>("L");
    label.SetCaption(caption);
    // The label paints straight into the surface's DC, not onto the screen.
    label.Paint(surface.dc());
}

void PaintPlain(const std::string& text, PixelSurface& surface) {
    Application& app = Application::Instance();
    (void)app;
    // This is the same 24-pixel font at 96 dpi as the label's description. It is kept selected for
    // the rest of the function.
    const ss::Selection font(surface.dc(), FontHandle(FontDesc{.height = -24}, 96));
    SetBkMode(surface.dc(), TRANSPARENT);
    // The label must draw in this colour for the comparison to find no differences.
    SetTextColor(surface.dc(), GetSysColor(COLOR_WINDOWTEXT));
    RECT r{0, 0, 200, 60};
    // DT_NOPREFIX draws ampersands literally, so this is the reference for what the label should
    // show.
    DrawTextA(surface.dc(), text.c_str(), -1, &r, DT_NOPREFIX | DT_EXPANDTABS);
}

// Walks a's size only, so b must be at least as large. Callers pass −1 in both row outputs to mean
// that no difference has been seen yet.
int CountDifferences(const PixelSurface& a, const PixelSurface& b, int* lowestRow = nullptr,
                     int* highestRow = nullptr) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.At(x, y) != b.At(x, y)) {
                ++n;
                // The first difference replaces the −1; after that, only a smaller y replaces it,
                // so it ends as the topmost differing row.
                if (lowestRow && (*lowestRow < 0 || y < *lowestRow)) *lowestRow = y;
                // Starting from −1, this ends as the bottommost differing row.
                if (highestRow) *highestRow = std::max(*highestRow, y);
            }
    return n;
}

TEST(Label, AmpersandUnderlinesTheNextCharacterAndDoubleAmpersandDrawsOne) {
    Application app;
    {
        // Fresh white surfaces for each case keep the earlier drawing out of the comparison.
        PixelSurface label(200, 60), plain(200, 60);
        PaintLabel("A&&B", label);
        PaintPlain("A&B", plain);
        // The label's "A&&B" must match plain "A&B" pixel for pixel.
        EXPECT_EQ(CountDifferences(label, plain), 0) << "&& draws one &";
    }
    {
        PixelSurface label(200, 60), plain(200, 60);
        PaintLabel("&Next", label);
        PaintPlain("Next", plain);
        int top = -1, bottom = -1;
        // More than five differing pixels means an underline was drawn.
        EXPECT_GT(CountDifferences(label, plain, &top, &bottom), 5) << "the N is underlined";
        // Only the underline differs: below the letters' baseline.
        TEXTMETRICA tm{};
        {
            // The metrics come from the same font both sides drew with.
            const ss::Selection font(plain.dc(), FontHandle(FontDesc{.height = -24}, 96));
            GetTextMetricsA(plain.dc(), &tm);
        }
        // The text is drawn at y = 0, so the baseline is at tmAscent. Differences starting no
        // higher than one row above it mean the letters themselves matched.
        EXPECT_GE(top, tm.tmAscent - 1);
    }
}

TEST(Label, RightJustifiedGrowsToTheLeftAndAnchorsKeepItsDistances) {
    Application app;
    const ComponentDesc rows[] = {{.name = "LabelCopyright1",
                                   .type = &Label::Class,
                                   .left = 608,
                                   .top = 391,
                                   .width = 67,
                                   .height = 16,
                                   .anchors = Anchors::RightBottom,
                                   .caption = "LabelCopyright1",
                                   .font = FontDesc{.height = -13, .bold = true},
                                   .alignment = TextAlignment::Right,
                                   .transparent = true}};
    Form form({.name = "FormBK", .clientWidth = 688, .clientHeight = 453, .components = rows});
    auto& label = form.Find<Label>("LabelCopyright1");
    const int right = label.BoundsRect().right, bottom = label.BoundsRect().bottom;
    // The designed left plus width: 608 + 67 = 675.
    EXPECT_EQ(right, 675);

    label.SetCaption("Copyright (c) a much longer line than the design had");
    // A right-justified label that sizes itself grows leftwards and keeps its right edge at 675.
    EXPECT_EQ(label.BoundsRect().right, right);
    // The left edge must move by more than 100 pixels.
    EXPECT_LT(label.Left(), 608 - 100);
    const int width = label.Width();

    form.SetClientSize(1000, 700);
    // The anchors keep the distance to the right edge: 688 − 675 = 13, so the new right edge is
    // 1000 − 13 = 987.
    EXPECT_EQ(label.BoundsRect().right, 1000 - (688 - right));
    EXPECT_EQ(label.BoundsRect().bottom, 700 - (453 - bottom));
    // Resizing the form moves the label but does not stretch it.
    EXPECT_EQ(label.Width(), width);

    label.SetCaption("(c)");
    // A shorter caption also keeps the right edge and moves the left edge rightwards.
    EXPECT_EQ(label.BoundsRect().right, 1000 - (688 - right)) << "shrinks from the left too";
}

TEST(Application, ErrorsInCreateAndShowHandlersGoToTheTitledBoxAndTheFormStillShows) {
    Application app;
    // The application title must appear as the caption of each error box.
    app.SetTitle("Setup");
    // Created before the form, it records every box shown while the handlers run.
    BoxWatcher boxes;
    struct Failing : Form {
        Failing() : Form({.name = "F", .clientWidth = 100, .clientHeight = 50}) {
            // One handler throws an ss exception and the other a std exception; the guard must
            // report both.
            OnCreate = [] { throw ss::EFOpenError("Cannot open file C:\\nowhere\\a.txt"); };
            OnShow = [] { throw std::runtime_error("JPEG error #53"); };
        }
    };
    Form& form = app.CreateForm<Failing>();
    form.Show();
    // The form ends up showing even though both handlers threw.
    EXPECT_TRUE(form.Showing());
    const auto seen = boxes.Seen();
    // There are exactly two boxes, OnCreate's first and then OnShow's.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Setup");
    EXPECT_EQ(seen[0].text, "Cannot open file C:\\nowhere\\a.txt");
    EXPECT_EQ(seen[1].caption, "Setup");
    EXPECT_EQ(seen[1].text, "JPEG error #53");
}

TEST(Application, ClosingTheMainFormEndsRunAndOthersOnlyHide) {
    Application app;
    // The first form created becomes MainForm, which the next check confirms.
    Form& main = app.CreateForm<Form>(FormDesc{.name = "Main", .clientWidth = 100, .clientHeight = 50});
    Form& other = app.CreateForm<Form>(FormDesc{.name = "Other", .clientWidth = 100, .clientHeight = 50});
    EXPECT_EQ(app.MainForm(), &main);
    std::vector<std::string> closed;
    other.OnClose = [&](CloseAction&) { closed.push_back("Other"); };
    main.OnShow = [&] { other.Show(); };
    main.OnClose = [&](CloseAction&) { closed.push_back("Main"); };
    // Closing the other form also closes the main form, which ends Run.
    other.OnClose = [&](CloseAction&) {
        closed.push_back("Other");
        main.Close();
    };
    // The close is queued before Run, so it happens inside Run's message loop.
    PostMessageW(other.Handle(), WM_CLOSE, 0, 0);
    app.Run();
    EXPECT_TRUE(app.Terminated());
    // The order shows that the main form closed only because of the other form's handler.
    EXPECT_EQ(closed, (std::vector<std::string>{"Other", "Main"}));
    // Closing a form that is not the main form only hides it.
    EXPECT_FALSE(other.Showing());
}

TEST(Form, CloseActionNoneKeepsTheFormOpen) {
    Application app;
    Form& main = app.CreateForm<Form>(FormDesc{.name = "Main", .clientWidth = 100, .clientHeight = 50});
    // None cancels the close.
    main.OnClose = [](CloseAction& action) { action = CloseAction::None; };
    main.Show();
    main.Close();
    // Handles whatever Close queued, so the checks below see its full effect.
    app.ProcessMessages();
    EXPECT_TRUE(main.Showing());
    // Because the close was cancelled, the application keeps running.
    EXPECT_FALSE(app.Terminated());
}

} // namespace
