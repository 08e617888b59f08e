#include "examples/saver/AboutBox.h"

#include "examples/saver/SaverResources.h"
#include "platform/system/Handles.h"

namespace saver {
namespace {

struct AboutState {
    const std::string& title;
    ss::UniqueFont titleFont;
};

// The title line in a larger, bold form of the dialog's own font.
ss::UniqueFont TitleFont(HWND dialog) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof(font), &font);
    font.lfHeight = font.lfHeight * 3 / 2;
    font.lfWeight = FW_BOLD;
    return ss::UniqueFont(CreateFontIndirectA(&font));
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case WM_INITDIALOG: {
        auto* state = reinterpret_cast<AboutState*>(lParam);
        SetWindowTextA(dialog, state->title.c_str());
        SetDlgItemTextA(dialog, IDC_ABOUT_TITLE, state->title.c_str());
        state->titleFont = TitleFont(dialog);
        if (state->titleFont)
            SendDlgItemMessageA(dialog, IDC_ABOUT_TITLE, WM_SETFONT,
                                reinterpret_cast<WPARAM>(state->titleFont.get()), FALSE);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace

void ShowAboutBox(HINSTANCE instance, HWND owner, const std::string& title) {
    AboutState state{title, nullptr};
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_ABOUT), owner, AboutProc,
                    reinterpret_cast<LPARAM>(&state));
}

} // namespace saver
