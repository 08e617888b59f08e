#pragma once
// TFormMain: the setup wizard. One themed window whose three nested notebooks show six pages: Welcome,
// License Agreement, Information before, Ready to install (where the installation run starts), Information
// after and the final page, which can make the screensaver the default one and registers the uninstall
// entry. Its message component also asks start-up's question.
#include <cstdint>
#include <string>

#include "install/Startup.h"
#include "install/WizardPages.h"
#include "install/package/PackageDocuments.h"
#include "platform/theme/ThemeButton.h"
#include "platform/theme/ThemeCheckBox.h"
#include "platform/theme/ThemeEngine.h"
#include "platform/theme/ThemeForm.h"
#include "platform/theme/ThemeMemo.h"
#include "platform/theme/ThemeMessage.h"
#include "platform/theme/ThemeProgressBar.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Notebook.h"

namespace ss {

class TFormMain : public ui::Form {
public:
    // Reads the header, the documents and the folders of `setup`; the installation run continues from its
    // package stream. `setup` outlives the window.
    explicit TFormMain(SetupContext& setup);
    ~TFormMain() override;

    // The background window, when start-up made one: closing the wizard closes it too.
    void SetBackgroundWindow(ui::Form& background) noexcept { Background = &background; }

    // The form's own names, by which the form description and the tests find them.
    ui::Notebook& Notebook1;               // Welcome (first and last page, beside a picture) or Process
    ui::Notebook& Notebook2;               // Process's pages: licence, before, ready (and copy), after
    ui::Notebook& Notebook3;               // Welcome's pages: Begin (the first page) or End (the last)
    ui::Label& Label1;                     // first page: "Welcome to the <Title> Setup Wizard"
    ui::Label& Label2;                     // first page: "This will install <Title> on your computer."
    ui::Label& Label8;                     // licence page: the question Yes / No answers
    ui::Label& Label9;                     // ready page: "Setup is now ready to begin installing <Title>..."
    ui::Label& Label10;                    // last page: "Setup has finished installing <Title>..."
    ui::Label& LabelTitle;                 // Process's header: the page's title
    ui::Label& LabelDesc;                  // Process's header: the page's description
    ui::Label& LabelFileName;              // ready page: the file being copied
    theme::ThemeCheckBox& cbSetDefault;    // last page: make it the default screensaver
    theme::ThemeMemo& MemoLicense;         // licence page: the licence document
    theme::ThemeMemo& MemoBefore;          // the information before installing
    theme::ThemeMemo& MemoInstall;         // ready page: what will be installed where
    theme::ThemeMemo& MemoAfter;           // the information after installing
    theme::ThemeProgressBar& ProgressBar1; // ready page: the copy's progress
    theme::ThemeButton& Button1;           // Back
    theme::ThemeButton& Button2;           // forward: Next / Yes (licence) / Install / Finish
    theme::ThemeButton& Button3;           // Cancel / No (licence); hidden on the last two pages
    theme::ThemeEngine& TeThemeEngine1;    // the theme the package names, shared by every themed part
    theme::ThemeForm& TeThemeForm1;        // the themed frame, captioned "Setup - <Title>"
    theme::ThemeMessage& TeThemeMessage1;  // the themed message box: the start and exit questions

    int32_t CurrentPage = 0;
    bool HasLicense = false;
    bool HasBefore = false;
    bool HasAfter = false;

    void UpdatePage();
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    void FormCreate();
    void FormClose(ui::CloseAction& action);
    void FormatWithTitle(ui::Label& label);
    void ShowDocument(theme::ThemeMemo& memo, Document document);
    void Install();
    void FinishSetup();
    void SetButtons(int state1, int state2, int state3);
    WizardDocuments Documents() const noexcept { return {HasLicense, HasBefore, HasAfter}; }

    SetupContext& Setup;
    ui::Form* Background = nullptr;
};

// Applies a two-bit button state: visible from bit 0, then enabled from bit 1.
void SetButtonState(theme::ThemeButton& button, int state);

// Reads the text documents the wizard shows into `setup`, before the start question and the windows, so
// that one that cannot be read is reported ("Cannot open file %s" in a box captioned with the title)
// before the question. The wizard shows the others all the same.
void ReadWizardDocuments(SetupContext& setup);

// Start-up's question before any window is made, through the wizard's message component drawn in the
// package's theme: true for Yes.
bool AskStartQuestion(const TInstallData& data);

} // namespace ss
