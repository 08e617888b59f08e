/*
 * Shows a modal box titled with the saver's name. ShowAboutBox passes a state record through
 * DialogBoxParamW, and WM_INITDIALOG sets both captions from it and stores a bold title font in
 * it. Because the record lives in ShowAboutBox's frame, the font is released only after the dialog
 * and its controls are gone.
 */
#include "examples/saver/AboutBox.h"

#include "examples/saver/SaverResources.h"
#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"

namespace saver {
namespace {

// Holds the title by reference; the caller's string must outlive the modal call.
struct AboutState {
    const std::string& title;
    ss::UniqueFont titleFont;
};

// The title line in a larger, bold form of the dialog's own font.
ss::UniqueFont TitleFont(HWND dialog) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof(font), &font);
    // Integer division truncates toward zero, so a height of −11 becomes −33 / 2 = −16.
    font.lfHeight = font.lfHeight * 3 / 2;
    font.lfWeight = FW_BOLD;
    return ss::UniqueFont(CreateFontIndirectW(&font));
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case WM_INITDIALOG: {
        auto* state = reinterpret_cast<AboutState*>(lParam);
        const std::wstring title = ss::ToWide(state->title);
        SetWindowTextW(dialog, title.c_str());
        SetDlgItemTextW(dialog, IDC_ABOUT_TITLE, title.c_str());
        state->titleFont = TitleFont(dialog);
        // If the font cannot be made, the title keeps the dialog's own font.
        if (state->titleFont)
            SendDlgItemMessageW(dialog, IDC_ABOUT_TITLE, WM_SETFONT,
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
    // FALSE hands every other message to the default dialog handling.
    return FALSE;
}

} // namespace

void ShowAboutBox(HINSTANCE instance, HWND owner, const std::string& title) {
    AboutState state{title, nullptr};
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutProc,
                    reinterpret_cast<LPARAM>(&state));
}

} // namespace saver
