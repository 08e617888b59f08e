// Program entry of the setup program.
#include <windows.h>

#include <exception>

#include "background/UnitBK.h"
#include "graphics/UnitPHOGraphic.h"
#include "install/Startup.h"
#include "install/UnitMain.h"
#include "platform/system/DllSearch.h"
#include "platform/ui/Application.h"

namespace ss {

namespace {

// The last-chance handler for errors before the message loop.
int ApplicationError(const char* message) {
    MessageBoxA(nullptr, message, "Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return 1;
}

// The background window behind the wizard. Made before the wizard, so that it is the main window.
ui::Form* CreateBackgroundWindow(ui::Application& app) {
    return &app.CreateForm<TFormBK>(InstallData);
}

int RunSetup() {
    RestrictDllSearchToSystemDirectory();
    RegisterPHOGraphic(); // the picture-format list's last registration
    ui::Application app;
    app.SetTitle("Setup");
    if (!OpenPackage(RunningExecutablePath())) return 0;
    LoadInstallData();
    WriteDocuments();

    if (InstallData.ShowBackground) FormBK = CreateBackgroundWindow(app);
    TFormMain& wizard = app.CreateForm<TFormMain>();
    if (!AskStartQuestion(wizard, InstallData.Title)) return 0;
    app.Run();
    DeleteWrittenDocuments();
    return 0;
}

} // namespace

} // namespace ss

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        return ss::RunSetup();
    } catch (const std::exception& e) {
        return ss::ApplicationError(e.what());
    }
}
