// The demo screensaver: an example for screensaver authors, packed into the demo setup.
#include <windows.h>
#include <commctrl.h>

#include <exception>
#include <string>

#include "examples/saver/AboutBox.h"
#include "examples/saver/SaverCommand.h"
#include "examples/saver/SaverResources.h"
#include "examples/saver/SaverWindow.h"
#include "examples/saver/UninstallCommand.h"

namespace {

std::string ModulePath() {
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

std::string LoadTitle(HINSTANCE instance) {
    char title[256] = "";
    return LoadStringA(instance, IDS_DESCRIPTION, title, sizeof(title)) > 0 ? title : SAVER_TITLE;
}

int RunMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

void UseVisualStyles() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

int Run(HINSTANCE instance, const saver::SaverCommand& command, const std::string& modulePath) {
    const std::string title = LoadTitle(instance);
    const auto window = reinterpret_cast<HWND>(command.window);
    switch (command.mode) {
    case saver::SaverMode::Screen: {
        saver::SaverWindow saverWindow(instance, title);
        return RunMessageLoop();
    }
    case saver::SaverMode::Preview: {
        if (!IsWindow(window)) return 1;
        saver::SaverWindow saverWindow(instance, title, window);
        return RunMessageLoop();
    }
    case saver::SaverMode::Configure:
        UseVisualStyles();
        saver::ShowAboutBox(instance, IsWindow(window) ? window : nullptr, title);
        return 0;
    case saver::SaverMode::Uninstall:
        UseVisualStyles();
        return saver::RunUninstallCommand(modulePath, command.quiet);
    }
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const std::string modulePath = ModulePath();
    const saver::SaverCommand command =
        saver::ParseSaverArguments(saver::ArgumentsOf(GetCommandLineA(), modulePath));
    try {
        return Run(instance, command, modulePath);
    } catch (const std::exception& error) {
        // The preview runs inside another program's window: it fails without a word.
        if (command.mode != saver::SaverMode::Preview)
            MessageBoxA(nullptr, error.what(), SAVER_TITLE, MB_OK | MB_ICONERROR);
        return 1;
    }
}
