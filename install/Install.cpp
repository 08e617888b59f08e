// Program entry of the setup program. How each of its steps fails: the table at the top of Startup.cpp.
#include <windows.h>

#include <optional>

#include "background/UnitBK.h"
#include "graphics/UnitPHOGraphic.h"
#include "install/Startup.h"
#include "install/UnitMain.h"
#include "platform/system/DllSearch.h"
#include "platform/ui/Application.h"

namespace ss {

namespace {

// The background window shows the wizard and its frame follows the wizard's theme; closing the wizard
// closes the background window, the main window, and so ends the message loop.
void WireWindows(TFormBK& background, TFormMain& wizard) {
    background.AttachWizard(wizard, wizard.TeThemeEngine1);
    wizard.SetBackgroundWindow(background);
}

int RunSetup() {
    RestrictDllSearchToSystemDirectory();
    RegisterPHOGraphic(); // the picture-format list's last registration
    // Outlives the application, whose windows keep references to it.
    std::optional<SetupContext> setup;
    ui::Application app;
    app.SetTitle("Setup");
    setup = StartUp(RunningExecutablePath());
    if (!setup) return 0;

    ReadWizardDocuments(*setup);
    if (!AskStartQuestion(setup->installData)) return 0;

    // The windows come only after Yes; the background window first, so that it is the main window.
    TFormBK* background = setup->installData.ShowBackground
                              ? &app.CreateForm<TFormBK>(setup->installData, setup->documentFolder.Path())
                              : nullptr;
    TFormMain& wizard = app.CreateForm<TFormMain>(*setup);
    if (background) WireWindows(*background, wizard);
    // The documents go with `setup`, after the windows that read them, on every way out of here.
    app.Run();
    return 0;
}

} // namespace

} // namespace ss

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        return ss::RunSetup();
    } catch (...) {
        return ss::ui::Application::HandleFatalException();
    }
}
