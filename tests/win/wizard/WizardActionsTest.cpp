// What the wizard does besides turning pages: its creation (theme, caption, documents), the exit
// question, the frame's close box, the finish actions and the installation run started from it.
#include <array>

#include "tests/support/BoxWatcher.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/LabelPaint.h"
#include "tests/support/RefusedWindowClass.h"
#include "tests/support/RundllStandIn.h"
#include "tests/win/wizard/WizardFixture.h"

using namespace ss;
using namespace ss::test;
using ss::test::RefusedWindowClass;

namespace {

// The exact text of the Confirm box that Cancel, or No on the licence page, raises on pages 0 to
// 3. It is compared whole, with its \r\n breaks, so any rewording of the wizard's message must be
// copied here.
const char* kExitQuestion =
    "Setup is not complete. If you quit now, the Screensaver will not be installed.\r\n"
    "You may run the Setup program again at other time to complete the installation.\r\n"
    "Exit Setup?";

// One button as the screen shows it. The defaulted == lets a whole set of three be compared in one
// EXPECT_EQ, which is how a test proves that nothing about the buttons changed.
struct ButtonLook {
    std::string caption;
    bool visible;
    bool enabled;
    bool operator==(const ButtonLook&) const = default;
};

// Reads Button1, Button2 and Button3 in that order from their window handles, so the result is
// what the user sees rather than what any field of the form holds.
std::array<ButtonLook, 3> Buttons(TFormMain& form) {
    std::array<ButtonLook, 3> looks;
    const theme::ThemeButton* buttons[] = {&form.Button1, &form.Button2, &form.Button3};
    for (int i = 0; i < 3; ++i)
        looks[i] = {WindowText(buttons[i]->Handle()), IsWindowVisible(buttons[i]->Handle()) != FALSE,
                    IsWindowEnabled(buttons[i]->Handle()) != FALSE};
    return looks;
}

// Only the exact names "Luna" and "Cool Flat" pick their theme. An empty name, "luna" in another
// case and the unknown "Aqua" all keep MetalLuna, so the match is case-sensitive and a miss keeps
// the default. The caption is "Setup - " plus the title whatever the theme.
TEST_F(WizardTest, CreationTakesTheNamedThemeElseKeepsMetalLuna) {
    const std::pair<const char*, const char*> kThemes[] = {{"Luna", "Luna"},
                                                           {"Cool Flat", "Cool Flat"},
                                                           {"", "MetalLuna"},
                                                           {"luna", "MetalLuna"},
                                                           {"Aqua", "MetalLuna"}};
    for (const auto& [name, expected] : kThemes) {
        SCOPED_TRACE(name);
        PackageDescription d = Package(false, false, false);
        d.header.ThemeName = name;
        TFormMain& form = Open(d);
        EXPECT_STREQ(form.TeThemeEngine1.CurrentThemeClass().displayName, expected);
        EXPECT_EQ(WindowText(form.Handle()), "Setup - My Saver");
    }
}

TEST_F(WizardTest, CreationLoadsTheDocumentsThatStartUpWrote) {
    TFormMain& form = Open(Package(true, true, true));
    EXPECT_TRUE(form.HasLicense && form.HasBefore && form.HasAfter);
    EXPECT_EQ(form.MemoLicense.Text(), "LICENSE\r\nline 2\r\nline 3");
    EXPECT_EQ(form.MemoBefore.Text(), "Read me before.\r\n");
    EXPECT_EQ(form.MemoAfter.Text(), "Read me after.\r\n");

    // StartUp resets the application that owned the first wizard, so `form` must not be used after
    // this line.
    TFormMain& none = Open(Package(false, false, false));
    EXPECT_FALSE(none.HasLicense || none.HasBefore || none.HasAfter);
    EXPECT_EQ(none.MemoLicense.Text(), "");
}

// Deleting the licence after start-up wrote it, and clearing the texts read back, makes
// ReadWizardDocuments open the files again from disk, where the licence is now missing.
TEST_F(WizardTest, ADocumentThatCannotBeReadBackIsReportedAndTheWizardStillComesUp) {
    StartUp(Package(true, true, false));
    ASSERT_TRUE(DeleteFileA(DocumentPath(Context(), Document::License).c_str()));
    Context().documentTexts.Clear();
    {
        // Scoped so that it watches only the read. Exactly one box is raised, captioned with the
        // application title "Setup" that StartUp set.
        BoxWatcher boxes;
        ReadWizardDocuments(Context());
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].caption, "Setup");
        EXPECT_EQ(boxes.Seen()[0].text, "Cannot open file " + DocumentPath(Context(), Document::License));
    }
    // Made by hand rather than through Open, which would run start-up again and write the licence
    // back.
    TFormMain& form = App().CreateForm<TFormMain>(Context());
    form.Show();
    Pump();

    // The rest went on: the next document, the first page.
    EXPECT_TRUE(form.HasLicense);
    EXPECT_EQ(form.MemoBefore.Text(), "Read me before.\r\n");
    EXPECT_EQ(form.CurrentPage, 0);
    EXPECT_FALSE(IsWindowVisible(form.Button1.Handle()));
    EXPECT_EQ(WindowText(form.Button2.Handle()), "&Next >");
}

// With an empty title the sentence still comes out whole, with nothing between "install " and ".".
TEST_F(WizardTest, StartQuestionNamesTheTitleBeforeAnythingIsShownAndOnlyYesGoesOn) {
    const struct {
        std::string title;
        const char* answer;
        bool goesOn;
    } kCases[] = {{"My Saver", "&Yes", true}, {"My Saver", "&No", false}, {"", "&Yes", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.title + " " + c.answer);
        PackageDescription d = Package(false, false, false);
        d.header.Title = c.title;
        StartUp(d);
        // Answers the "Information" box with the given button. AskStartQuestion returns true only
        // for Yes.
        DialogAnswer answer("Information", c.answer);
        EXPECT_EQ(AskStartQuestion(Context().installData), c.goesOn);
        EXPECT_EQ(answer.Message(), "This will install " + c.title + ". Do you wish to continue?");
        // The question is asked while there is still no main form.
        EXPECT_EQ(App().MainForm(), nullptr) << "no window is made for the question";
    }
}

// Asked before the wizard exists, the question still wears the wizard's theme: the package's one, or the
// stored one for a name that matches none.
TEST_F(WizardTest, StartQuestionIsDrawnInTheWizardsTheme) {
    // "Luna" names a package theme. "Aqua" matches none, so the stored theme must be used.
    for (const char* themeName : {"Luna", "Aqua"}) {
        SCOPED_TRACE(themeName);
        PackageDescription d = Package(false, false, false);
        d.header.ThemeName = themeName;
        StartUp(d);
        ui::Color face{};
        // The box must be one of the library's forms so that its colour can be read. It is then
        // closed with No, which makes AskStartQuestion return false.
        DialogAnswer answer("Information", [&face](HWND dialog, HWND) {
            if (ui::Form* form = ui::Window::FormOf(dialog))
                face = form->GetColor();
            else
                ADD_FAILURE() << "the question is no form of ours";
            DialogAnswer::Click("&No")(dialog, nullptr);
        });
        EXPECT_FALSE(AskStartQuestion(Context().installData));
        ASSERT_TRUE(answer.Seen());
        // Made only after the question has closed, to read the face colour that its theme engine
        // gives for the same context.
        const TFormMain& wizard = App().CreateForm<TFormMain>(Context());
        EXPECT_EQ(face, wizard.TeThemeEngine1.Style().face);
    }
}

TEST_F(WizardTest, CancelAndNoAskTheExitQuestionAndNoChangesNothing) {
    TFormMain& form = Open(Package(true, true, true));
    // On each of pages 0 to 3, answering No must leave the page, all three buttons and the window
    // exactly as they were.
    for (int page : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        ASSERT_EQ(form.CurrentPage, page);
        const auto before = Buttons(form);
        {
            DialogAnswer answer("Confirm", "&No");
            Press(form.Button3); // "&Cancel", and "&No" on the licence page
            ASSERT_TRUE(answer.Seen());
            EXPECT_EQ(answer.Message(), kExitQuestion);
        }
        EXPECT_EQ(form.CurrentPage, page);
        EXPECT_EQ(Buttons(form), before);
        EXPECT_TRUE(IsWindowVisible(form.Handle()));
        // Stops advancing at page 3, because Button2 there starts the installation run.
        if (page < 3) Press(form.Button2);
    }
    // Yes on the ready page hides the wizard, and because the wizard is the main window, the
    // application terminates.
    DialogAnswer answer("Confirm", "&Yes");
    Press(form.Button3);
    EXPECT_TRUE(answer.Seen());
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
    EXPECT_TRUE(App().Terminated()); // the wizard was the main window
}

// Start-up's order with a background window: it comes first, so it is the main window.
struct WithBackground {
    ui::Form& background;
    TFormMain& wizard;
};

TEST_F(WizardTest, ClosingTheWizardClosesTheBackgroundWindowToo) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel, Yes");
        StartUp(Package(true, false, false));
        // Created before the wizard, as in start-up, and tied to it by SetBackgroundWindow below.
        ui::Form& background = App().CreateForm<ui::Form>(
            ui::FormDesc{.name = "FormBK", .clientWidth = 300, .clientHeight = 200});
        TFormMain& wizard = App().CreateForm<TFormMain>(Context());
        wizard.SetBackgroundWindow(background);
        background.Show();
        wizard.Show();
        // Brought to the foreground and pumped so that the synthetic mouse input reaches the
        // wizard.
        SetForegroundWindow(wizard.Handle());
        Pump();
        if (closeBox) {
            // A real click on the themed frame's close box; no question is asked.
            DialogAnswer question("Confirm", "&No", 1000);
            RECT window{};
            GetWindowRect(wizard.Handle(), &window);
            const RECT box = wizard.TeThemeForm1.CloseBoxRect();
            // CloseBoxRect is offset from the window's origin, and the cursor is put at its
            // centre. For example, a window at (100, 50) with box left 270, right 290, top 5 and
            // bottom 21 puts the cursor at (380, 63).
            SetCursorPos(window.left + (box.left + box.right) / 2, window.top + (box.top + box.bottom) / 2);
            // Press and release are pumped separately so the frame sees a full click.
            mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
            Pump();
            mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
            Pump();
            EXPECT_FALSE(question.Seen());
        } else {
            DialogAnswer answer("Confirm", "&Yes");
            Press(wizard.Button3);
            EXPECT_TRUE(answer.Seen());
        }
        EXPECT_FALSE(IsWindowVisible(wizard.Handle()));
        EXPECT_FALSE(IsWindowVisible(background.Handle()));
        EXPECT_TRUE(App().Terminated());
    }
}

// Points the recorder at its record file through the environment, and clears the uninstall key
// before and after each test, so EntryValue sees only this run's entry.
class FinishTest : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        SetEnvironmentVariableA("SS_RUNDLL_RECORD", rundll_.Record().c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntry);
        // The hand-over starts rundll32.exe from the wizard's system folder, here the test's own.
        CopyFileA(rundll_.SystemCopy().c_str(), System("rundll32.exe").c_str(), FALSE);
    }
    void TearDown() override {
        SetEnvironmentVariableA("SS_RUNDLL_RECORD", nullptr);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntry);
        WizardTest::TearDown();
    }

    // Returns "(none)" when the value is absent. It also returns "(none)" when the value is longer
    // than MAX_PATH bytes, since RegGetValueA then fails for lack of room.
    static std::string EntryValue(const char* name) {
        char value[MAX_PATH]{};
        DWORD size = sizeof value;
        if (RegGetValueA(HKEY_LOCAL_MACHINE, kEntry, name, RRF_RT_REG_SZ, nullptr, value, &size) !=
            ERROR_SUCCESS)
            return "(none)";
        return value;
    }

    static constexpr const char* kEntry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My Saver";
    RundllStandIn rundll_{WindowsPathOf(SS_RUNDLL_RECORDER), GetTempDir() + "\\ss-wizard-rundll.txt"};
};

TEST_F(FinishTest, FinishHandsOverTheScreensaverOnlyWhenTickedAndRegistersTheUninstallEntryAlways) {
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        // Each pass clears the record and the entry first, so the previous pass's result cannot
        // satisfy this one.
        DeleteFileA(rundll_.Record().c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntry);
        TFormMain& form = Open(Package(false, false, false));
        Press(form.Button2);
        Press(form.Button2); // Install
        ASSERT_EQ(form.CurrentPage, 5);
        ASSERT_TRUE(form.cbSetDefault.Checked()); // ticked at start
        if (!ticked) {
            // The box starts ticked, so one click unticks it.
            form.cbSetDefault.Click();
            ASSERT_FALSE(form.cbSetDefault.Checked());
        }
        Press(form.Button2); // Finish
        EXPECT_FALSE(IsWindowVisible(form.Handle()));
        EXPECT_TRUE(App().Terminated());
        EXPECT_EQ(form.CurrentPage, 5);

        const std::string screensaver = System("My Saver.scr");
        EXPECT_EQ(EntryValue("DisplayName"), "My Saver");
        // The uninstall command is the screensaver's long path in quotes, followed by " u".
        EXPECT_EQ(EntryValue("UninstallString"), "\"" + screensaver + "\" u");
        // The hand-over names the screensaver by its short path, computed here the same way. A
        // ticked box waits up to 30000 ms for the record; an unticked one waits 1000 ms and
        // expects none.
        if (ticked) {
            char shortPath[MAX_PATH]{};
            GetShortPathNameA(screensaver.c_str(), shortPath, MAX_PATH);
            EXPECT_EQ(rundll_.Arguments(30000), "desk.cpl,InstallScreenSaver " + std::string(shortPath));
        } else {
            EXPECT_EQ(rundll_.Arguments(1000), std::nullopt);
        }
    }
}

TEST_F(WizardTest, InstallRunsFromTheReadyPageAndShowsItsProgress) {
    PackageDescription d = Package(false, false, true);
    // Two data files of 20000 and 40000 bytes give the expected position of 60000.
    d.files.push_back({"saver.dat", PackageContent::Bytes(std::string(40000, 'D'))});
    TFormMain& form = Open(d);
    Press(form.Button2);
    ASSERT_EQ(form.CurrentPage, 3);
    // Measured on the ready page, before Install, because the run moves the stream's position. The
    // bar's Max is all that remained, so it exceeds the 60000 data bytes by the stream's other
    // contents.
    const int64_t left = Context().packageStream->Size() - Context().packageStream->Position();
    Press(form.Button2);

    EXPECT_EQ(form.CurrentPage, 4);
    EXPECT_EQ(std::filesystem::file_size(System("My Saver.scr")), 20000u);
    EXPECT_EQ(std::filesystem::file_size(System("saver.dat")), 40000u);
    EXPECT_EQ(form.ProgressBar1.Min(), 0);
    EXPECT_EQ(form.ProgressBar1.Max(), left);
    EXPECT_EQ(form.ProgressBar1.Position(), 60000); // data bytes only
    EXPECT_EQ(form.LabelFileName.Caption(), System("My Saver.exe"));
    // Page 4's states again after the run had disabled every button.
    EXPECT_EQ(Buttons(form),
              (std::array<ButtonLook, 3>{
                  {{"< &Back", false, false}, {"&Next >", true, true}, {"&Cancel", false, false}}}));
    // Focus returns to the forward button after the run.
    EXPECT_EQ(GetFocus(), form.Button2.Handle()) << "the keyboard stays with the wizard";
}

// A title is shown as written wherever it goes into a label, its "&" signs too, alone, doubled and last;
// so is the file name shown during the copy.
TEST_F(WizardTest, TheTitleAndTheFileNamesShowAsWritten) {
    // A lone "&", a doubled "&&" and a trailing "&". A label that took "&" as a mnemonic marker
    // would drop or underline them, and PaintsAsWritten checks the painted text.
    const std::string title = "Tom & Jerry && Co &";
    PackageDescription d = Package(true, false, false);
    d.header.Title = title;
    // The only file is named after the title, so the label shown during the copy carries the same
    // ampersands.
    d.files = {{title + ".scr", PackageContent::Bytes("MZ")}};
    TFormMain& form = Open(d);
    EXPECT_TRUE(PaintsAsWritten(form.Label1, "Welcome to the " + title + " Setup Wizard"));
    EXPECT_TRUE(PaintsAsWritten(form.Label2, "This will install " + title + " on your computer."));
    EXPECT_TRUE(
        PaintsAsWritten(form.Label10, "Setup has finished installing " + title + " on your computer. "));
    // Page 1 is the licence, where Button2 reads "&Yes". With no before-document, it leads
    // straight to page 3.
    Press(form.Button2);
    ASSERT_EQ(form.CurrentPage, 1);
    Press(form.Button2);
    ASSERT_EQ(form.CurrentPage, 3);
    EXPECT_TRUE(PaintsAsWritten(form.LabelDesc,
                                "Setup is now ready to begin installing " + title + " on your computer."));
    Press(form.Button2);
    EXPECT_TRUE(PaintsAsWritten(form.LabelFileName, System(title + ".exe")));
}

// What the forward button does is the page's, whatever its caption reads: a reworded caption can
// neither start nor skip the installation.
TEST_F(WizardTest, ForwardButtonActsByItsPageNotByItsCaption) {
    const struct {
        int page;
        const wchar_t* caption;
        bool installs;
        int nextPage; // without documents: 0, 3, 5
    } kCases[] = {{0, L"&Install", false, 3}, {3, L"&Next >", true, 5}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page);
        // Removed so that the existence check reflects this pass only.
        std::filesystem::remove(System("My Saver.scr"));
        TFormMain& form = Open(Package(false, false, false));
        if (c.page == 3) Press(form.Button2);
        ASSERT_EQ(form.CurrentPage, c.page);
        // Only the caption changes. The page stays the same, so the button must still do that
        // page's action.
        form.Button2.SetCaption(c.caption);
        Press(form.Button2);
        EXPECT_EQ(std::filesystem::exists(System("My Saver.scr")), c.installs);
        EXPECT_EQ(form.CurrentPage, c.nextPage);
    }
}

// Made before the message loop, as start-up makes it: the error leaves the wizard's creation for the
// program's last-chance handler, and no half-made wizard stays behind.
TEST_F(WizardTest, AWizardWhoseWindowCannotBeMadeRaisesNamingTheWindowClass) {
    // A refused form, themed button or themed memo each makes creation throw an Exception naming
    // that class, and MainForm stays null.
    for (const char* refused : {"TForm", "TTeThemeButton", "TTeThemeMemo"}) {
        SCOPED_TRACE(refused);
        StartUp(Package(true, false, false));
        RefusedWindowClass refusal(refused);
        // Checked first, so that a missing refusal is not mistaken for creation succeeding.
        ASSERT_TRUE(refusal.Installed());
        try {
            App().CreateForm<TFormMain>(Context());
            ADD_FAILURE() << "nothing raised";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), std::string("Cannot create window of class ") + refused);
        }
        EXPECT_EQ(App().MainForm(), nullptr);
    }
}

TEST_F(WizardTest, AFailedInstallationRunIsReportedAndTheWizardStaysOnTheReadyPage) {
    TFormMain& form = Open(Package(false, false, false));
    Press(form.Button2);
    // The install log cannot be created.
    std::filesystem::create_directory(System("My Saver.log"));
    // Watches the whole Install press. Exactly one box is raised, captioned "Setup", and the page
    // and the "&Install" caption stay as they were.
    BoxWatcher boxes;
    Press(form.Button2);

    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].caption, "Setup");
    EXPECT_EQ(form.CurrentPage, 3);
    EXPECT_EQ(WindowText(form.Button2.Handle()), "&Install");
    // The run disabled the buttons and nothing enabled them again: no handler of the wizard can start.
    for (const ButtonLook& look : Buttons(form)) EXPECT_FALSE(look.enabled) << look.caption;
    // The failed run leaves no screensaver behind.
    EXPECT_FALSE(std::filesystem::exists(System("My Saver.scr")));
}

} // namespace
