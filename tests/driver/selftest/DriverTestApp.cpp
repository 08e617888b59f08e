// A small window for the driver's own tests: a label and buttons whose clicks show in the label.
//   (no arguments)   show the window at once
//   --delay <ms>     show it only after a while
//   --exit <code>    end at once with that code, showing nothing
//   --hang           show nothing and never end
// Yes (default, Enter) and No (cancel, Esc) write "Yes clicked" / "No clicked" into the label; "&Ask"
// asks in a modal box "Question" and writes "Answer Yes" / "Answer No"; "E&xit 7" ends with code 7;
// the close box ends with code 3.
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kLabel = 100;
constexpr int kAsk = 101;
constexpr int kExit7 = 102;
constexpr int kClosedExitCode = 3;

HWND label;

void AddControl(HWND parent, const char* className, const char* text, DWORD style, int id, int x, int y) {
    CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, 120, 28, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void OnCommand(HWND window, int id) {
    switch (id) {
    case IDOK: SetWindowTextA(label, "Yes clicked"); break;
    case IDCANCEL: SetWindowTextA(label, "No clicked"); break;
    case kAsk:
        SetWindowTextA(label, MessageBoxA(window, "Do you agree?", "Question", MB_YESNO) == IDYES
                                  ? "Answer Yes"
                                  : "Answer No");
        break;
    case kExit7:
        DestroyWindow(window);
        PostQuitMessage(7);
        break;
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        AddControl(window, "STATIC", "Ready", SS_LEFT, kLabel, 10, 10);
        AddControl(window, "BUTTON", "&Yes", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 10, 50);
        AddControl(window, "BUTTON", "No", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 140, 50);
        AddControl(window, "BUTTON", "&Ask", BS_PUSHBUTTON | WS_TABSTOP, kAsk, 10, 90);
        AddControl(window, "BUTTON", "E&xit 7", BS_PUSHBUTTON | WS_TABSTOP, kExit7, 140, 90);
        label = GetDlgItem(window, kLabel);
        return 0;
    case WM_COMMAND: OnCommand(window, LOWORD(wParam)); return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        PostQuitMessage(kClosedExitCode);
        return 0;
    }
    return DefDlgProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    if (std::strncmp(commandLine, "--exit ", 7) == 0) return std::atoi(commandLine + 7);
    if (std::strcmp(commandLine, "--hang") == 0)
        for (;;) Sleep(1000);
    if (std::strncmp(commandLine, "--delay ", 8) == 0) Sleep(static_cast<DWORD>(std::atoi(commandLine + 8)));

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.cbWndExtra = DLGWINDOWEXTRA; // a dialog's keyboard handling: Tab, Enter, Esc, Alt+letter
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "DriverTestApp";
    RegisterClassA(&windowClass);
    HWND window =
        CreateWindowExA(WS_EX_CONTROLPARENT, "DriverTestApp", "Driver Test Window", WS_OVERLAPPEDWINDOW, 100,
                        100, 300, 180, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    SetFocus(GetDlgItem(window, IDOK));

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    return static_cast<int>(message.wParam);
}
