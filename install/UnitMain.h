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

    ui::Notebook& Notebook1;
    ui::Notebook& Notebook2;
    ui::Notebook& Notebook3;
    ui::Label& Label1;
    ui::Label& Label2;
    ui::Label& Label8;
    ui::Label& Label9;
    ui::Label& Label10;
    ui::Label& LabelTitle;
    ui::Label& LabelDesc;
    ui::Label& LabelFileName;
    theme::ThemeCheckBox& cbSetDefault;
    theme::ThemeMemo& MemoLicense;
    theme::ThemeMemo& MemoBefore;
    theme::ThemeMemo& MemoInstall;
    theme::ThemeMemo& MemoAfter;
    theme::ThemeProgressBar& ProgressBar1;
    theme::ThemeButton& Button1;
    theme::ThemeButton& Button2;
    theme::ThemeButton& Button3;
    theme::ThemeEngine& TeThemeEngine1;
    theme::ThemeForm& TeThemeForm1;
    theme::ThemeMessage& TeThemeMessage1;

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
    void LoadDocument(bool present, theme::ThemeMemo& memo, Document document);
    void Install();
    void FinishSetup();
    void SetButtons(int state1, int state2, int state3);
    WizardDocuments Documents() const noexcept { return {HasLicense, HasBefore, HasAfter}; }

    SetupContext& Setup;
    ui::Form* Background = nullptr;
};

// Applies a two-bit button state: visible from bit 0, then enabled from bit 1.
void SetButtonState(theme::ThemeButton& button, int state);

// Start-up's question before anything is shown, through the wizard's message component: true for Yes.
bool AskStartQuestion(TFormMain& wizard, const std::string& title);

} // namespace ss
