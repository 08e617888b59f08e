/*
 * Drives the setup wizard. Free functions here read the documents and ask the start question
 * before any window exists. TFormMain then steps through its pages: each click moves CurrentPage
 * through the page helpers and calls UpdatePage, which shows that page's notebooks, captions and
 * button states. The forward button runs the installation through WizardRunView on the ready page,
 * and on the last page it finishes and closes, which closes the background window too.
 */
#include "install/UnitMain.h"

#include <string_view>

#include "globe/UnitGlobe.h"
#include "install/PackageText.h"
#include "install/run/InstallRun.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/Stream.h"
#include "platform/core/Utf8Wide.h"
#include "platform/ui/Application.h"
#include "resources/FormMain.h"

namespace ss {

namespace {

// Asked by Cancel; only Yes closes the wizard.
constexpr const char* kExitQuestion =
    "Setup is not complete. If you quit now, the Screensaver will not be installed.\r\n"
    "You may run the Setup program again at other time to complete the installation.\r\n"
    "Exit Setup?";

// What the installation run sees of the wizard while it copies.
class WizardRunView final : public InstallRunView {
public:
    // Holds only a reference, so the view must not outlive the form; Install keeps it on its own
    // stack frame.
    explicit WizardRunView(TFormMain& form) : form_(form) {}

    void DisableButtons() override {
        // All three buttons go disabled for the run; once it returns, UpdatePage sets them again
        // from the next page's states.
        for (theme::ThemeButton* button : {&form_.Button1, &form_.Button2, &form_.Button3})
            button->SetEnabled(false);
    }
    void ShowFileName(const std::string& path) override {
        form_.LabelFileName.SetCaption(ui::LiteralCaption(path));
    }
    void SetProgressRange(int32_t maximum) override {
        form_.ProgressBar1.SetMin(0);
        form_.ProgressBar1.SetMax(maximum);
        form_.ProgressBar1.SetPosition(0);
    }
    // Relative to the bar's current position: with range 10, two calls of 3 leave it at 6.
    void AdvanceProgress(int32_t by) override {
        form_.ProgressBar1.SetPosition(form_.ProgressBar1.Position() + by);
    }
    // Lets the application handle queued messages between the run's steps, so the label and the
    // bar can repaint while it copies.
    void ProcessMessages() override { ui::Application::Instance().ProcessMessages(); }

private:
    TFormMain& form_;
};

// A row of the wizard's form description.
const ui::ComponentDesc& WizardComponent(std::string_view name) {
    // Searches the form description by name; a name it lacks raises "Component %s not found".
    for (const ui::ComponentDesc& row : FormMainDesc().components)
        if (row.name == name) return row;
    throw Exception(FormatStr("Component %s not found", {name}));
}

// An empty or unknown theme name keeps the stored theme.
void ApplyPackageTheme(theme::ThemeEngine& engine, const std::string& themeName) {
    if (const theme::ThemeClass* themeClass = FindThemeClass(themeName)) engine.SetThemeClass(*themeClass);
}

} // namespace

void SetButtonState(theme::ThemeButton& button, int state) {
    // Example: state 3 shows and enables the button, 1 shows it disabled, and 2 or 0 hide it.
    button.SetVisible((state & 1) != 0);
    button.SetEnabled((state & 2) != 0);
}

void ReadWizardDocuments(SetupContext& setup) {
    for (Document document : {Document::License, Document::Before, Document::After}) {
        // A document the header names no file for is skipped and gets no entry in documentTexts.
        if (DocumentFileName(setup.installData, document).empty()) continue;
        // Caught per document: one that cannot be read or converted is reported, and the loop goes
        // on without an entry for it.
        try {
            setup.documentTexts.Set(
                document, DocumentTextToUtf8(ReadWholeFile(DocumentPath(setup, document)), setup.encoding));
        } catch (...) {
            ui::Application::HandleException();
        }
    }
}

bool AskStartQuestion(const TInstallData& data) {
    // The wizard's own engine and message component, made without the wizard, which only comes after Yes.
    theme::ThemeEngine engine(WizardComponent("TeThemeEngine1"));
    ApplyPackageTheme(engine, data.ThemeName);
    theme::ThemeMessage message(WizardComponent("TeThemeMessage1"), FormMainDesc().font);
    message.SetEngine(&engine);
    // The title is concatenated, not formatted, so any "%" in it shows as written.
    const std::string question = "This will install " + data.Title + ". Do you wish to continue?";
    return message.MessageDlg(ToWide(question), theme::MsgDlgType::Information, theme::mbYes | theme::mbNo,
                              0) == ui::mrYes;
}

// Each reference is bound to the component of that name that Find looks up in the form
// description; Setup is kept by reference.
TFormMain::TFormMain(SetupContext& setup)
    : Form(FormMainDesc()), Notebook1(Find<ui::Notebook>("Notebook1")),
      Notebook2(Find<ui::Notebook>("Notebook2")), Notebook3(Find<ui::Notebook>("Notebook3")),
      Label1(Find<ui::Label>("Label1")), Label2(Find<ui::Label>("Label2")), Label8(Find<ui::Label>("Label8")),
      Label9(Find<ui::Label>("Label9")), Label10(Find<ui::Label>("Label10")),
      LabelTitle(Find<ui::Label>("LabelTitle")), LabelDesc(Find<ui::Label>("LabelDesc")),
      LabelFileName(Find<ui::Label>("LabelFileName")),
      cbSetDefault(Find<theme::ThemeCheckBox>("cbSetDefault")),
      MemoLicense(Find<theme::ThemeMemo>("MemoLicense")), MemoBefore(Find<theme::ThemeMemo>("MemoBefore")),
      MemoInstall(Find<theme::ThemeMemo>("MemoInstall")), MemoAfter(Find<theme::ThemeMemo>("MemoAfter")),
      ProgressBar1(Find<theme::ThemeProgressBar>("ProgressBar1")),
      Button1(Find<theme::ThemeButton>("Button1")), Button2(Find<theme::ThemeButton>("Button2")),
      Button3(Find<theme::ThemeButton>("Button3")),
      TeThemeEngine1(Find<theme::ThemeEngine>("TeThemeEngine1")),
      TeThemeForm1(Find<theme::ThemeForm>("TeThemeForm1")),
      TeThemeMessage1(Find<theme::ThemeMessage>("TeThemeMessage1")), Setup(setup) {
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
}

TFormMain::~TFormMain() = default;

void TFormMain::FormCreate() {
    const TInstallData& data = Setup.installData;
    ApplyPackageTheme(TeThemeEngine1, data.ThemeName);
    TeThemeForm1.SetCaption(ToWide("Setup - " + data.Title));
    for (ui::Label* label : {&Label1, &Label2, &Label8, &Label9, &Label10}) FormatWithTitle(*label);

    // The flags follow the header's file names, not whether reading succeeded: a document that
    // failed still gets its page, with its memo left as it was.
    HasLicense = !data.LicenseFile.empty();
    ShowDocument(MemoLicense, Document::License);
    HasBefore = !data.BeforeFile.empty();
    ShowDocument(MemoBefore, Document::Before);
    HasAfter = !data.AfterFile.empty();
    ShowDocument(MemoAfter, Document::After);

    CurrentPage = 0;
    UpdatePage();
}

void TFormMain::FormatWithTitle(ui::Label& label) {
    // The caption is the format; the title is only ever an argument, so its "%" signs stay as they are,
    // and it shows as written, its "&" signs too.
    label.SetCaption(FormatStr(label.Caption(), {ui::LiteralCaption(Setup.installData.Title)}));
}

void TFormMain::ShowDocument(theme::ThemeMemo& memo, Document document) {
    if (const std::string* text = Setup.documentTexts.Find(document)) memo.SetLines(*text);
}

void TFormMain::UpdatePage() {
    // ViewOfPage gives, for this page and the documents present, the notebook pages, the button
    // captions and states, and the forward action.
    const PageView view = ViewOfPage(CurrentPage, Documents());
    LabelTitle.SetCaption(PageTitles.at(CurrentPage));
    LabelDesc.SetCaption(PageDescriptions.at(CurrentPage));
    Notebook1.SetActivePage(view.notebook1);
    Notebook2.SetActivePage(view.notebook2);
    Notebook3.SetActivePage(view.notebook3);
    Button1.SetCaption(ToWide(view.caption1));
    Button2.SetCaption(ToWide(view.caption2));
    // Without a third caption, Button3 keeps the one it has.
    if (view.caption3) Button3.SetCaption(ToWide(view.caption3));
    if (CurrentPage == kReadyPage) {
        // Cleared first, so coming back to the ready page through Back does not append a second
        // summary.
        MemoInstall.Clear();
        for (const std::string& line : InstallSummary(Setup.systemDir, Setup.installData))
            MemoInstall.AddLine(line);
    }
    SetButtons(view.state1, view.state2, view.state3);
    // The button that had the keyboard may now be hidden or disabled (Back on page 4, every button after
    // the installation run): the keyboard goes to the forward button, as in a dialog.
    const HWND focus = GetFocus();
    // Only while the wizard is the active window, so the focus is never taken from another window.
    if (Handle() == GetActiveWindow() && (!focus || !IsWindowVisible(focus) || !IsWindowEnabled(focus)))
        Button2.SetFocus();
    // Reset from the table just above, so the title goes in afresh each time the page is shown.
    if (CurrentPage == kReadyPage) FormatWithTitle(LabelDesc);
}

void TFormMain::SetButtons(int state1, int state2, int state3) {
    SetButtonState(Button1, state1);
    SetButtonState(Button2, state2);
    SetButtonState(Button3, state3);
}

void TFormMain::Button1Click() {
    CurrentPage = PreviousPage(CurrentPage, Documents());
    UpdatePage();
}

void TFormMain::Button2Click() {
    // Install falls through and moves on a page once the run returns; Finish returns at once,
    // because the window closes.
    switch (ViewOfPage(CurrentPage, Documents()).forward) {
    case ForwardAction::Finish: FinishSetup(); return;
    case ForwardAction::Install: Install(); break;
    case ForwardAction::Next: break;
    }
    CurrentPage = NextPage(CurrentPage, Documents());
    UpdatePage();
}

void TFormMain::Install() {
    // The run reads on from the package stream's current position, the first install file record
    // after start-up.
    const InstallRunInput input{.package = *Setup.packageStream,
                                .data = Setup.installData,
                                .systemDir = Setup.systemDir,
                                .documentDir = Setup.documentFolder.Path(),
                                .hasBefore = HasBefore,
                                .hasAfter = HasAfter,
                                .encoding = Setup.encoding};
    WizardRunView view(*this);
    RunInstallation(input, view);
}

// How these fail: the table at the top of run/InstallRun.cpp.
void TFormMain::FinishSetup() {
    // Only a checked box installs the screensaver as the default; the uninstall entry is
    // registered either way, and then the wizard closes.
    if (cbSetDefault.Checked())
        InstallScreenSaver(ScreensaverPath(Setup.systemDir, Setup.installData.Title), Setup.systemDir);
    RegisterUninstall(Setup.installData.Title, Setup.systemDir);
    Close();
}

void TFormMain::Button3Click() {
    const int answer = TeThemeMessage1.MessageDlg(ToWide(kExitQuestion), theme::MsgDlgType::Confirmation,
                                                  theme::mbYes | theme::mbNo, 0);
    if (answer == ui::mrYes) Close();
}

void TFormMain::FormClose(ui::CloseAction&) {
    // When a background window exists it is the application's main window, so closing it is what
    // ends the message loop.
    if (Background) Background->Close();
}

} // namespace ss
