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
#include "platform/core/Utf8Wide.h"

namespace {

// Every text and path in UTF-8.
std::string ModulePath() {
    wchar_t path[MAX_PATH] = L"";
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path that fills the whole buffer may be truncated, so it yields an empty string, and
    // ArgumentsOf then splits the name at the first blank.
    return length > 0 && length < MAX_PATH ? ss::Utf8FromWide(std::wstring_view(path, length))
                                           : std::string();
}

std::string LoadTitle(HINSTANCE instance) {
    wchar_t title[256] = L"";
    // A missing string resource falls back to the built-in title.
    return LoadStringW(instance, IDS_DESCRIPTION, title, 256) > 0 ? ss::Utf8FromWide(title) : SAVER_TITLE;
}

int RunMessageLoop() {
    MSG message;
    // GetMessageW returns −1 on error and 0 on WM_QUIT, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

void UseVisualStyles() {
    // Only the modes that show dialogs call this.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

int Run(HINSTANCE instance, const saver::SaverCommand& command, const std::string& modulePath) {
    const std::string title = LoadTitle(instance);
    const auto window = reinterpret_cast<HWND>(command.window);
    switch (command.mode) {
    case saver::SaverMode::Screen: {
        // The window object must stay alive while the loop runs, so it lives in this case's own
        // scope.
        saver::SaverWindow saverWindow(instance, title);
        return RunMessageLoop();
    }
    case saver::SaverMode::Preview: {
        // A preview with no valid parent window exits with code 1 and creates nothing.
        if (!IsWindow(window)) return 1;
        saver::SaverWindow saverWindow(instance, title, window);
        return RunMessageLoop();
    }
    case saver::SaverMode::Configure:
        UseVisualStyles();
        // An invalid or absent owner number shows the box unowned.
        saver::ShowAboutBox(instance, IsWindow(window) ? window : nullptr, title);
        return 0;
    case saver::SaverMode::Uninstall:
        UseVisualStyles();
        return saver::RunUninstallCommand(modulePath, command.quiet);
    }
    // Reached only for a mode value outside the enumeration.
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const std::string modulePath = ModulePath();
    const saver::SaverCommand command =
        saver::ParseSaverArguments(saver::ArgumentsOf(ss::Utf8FromWide(GetCommandLineW()), modulePath));
    try {
        return Run(instance, command, modulePath);
    } catch (const std::exception& error) {
        // The preview runs inside another program's window: it fails without a word.
        if (command.mode != saver::SaverMode::Preview)
            MessageBoxW(nullptr, ss::ToWide(error.what()).c_str(), ss::ToWide(SAVER_TITLE).c_str(),
                        MB_OK | MB_ICONERROR);
        return 1;
    }
}
