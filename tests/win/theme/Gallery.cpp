// Renders the sample form, and a confirmation box over it, in each registered theme and saves them as
// BMP files in the folder given on the command line (scripts/gallery turns them into PNGs).
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/system/Handles.h"
#include "platform/theme/ThemeRegistry.h"
#include "platform/ui/Application.h"
#include "tests/win/theme/SampleForm.h"

using namespace ss;

namespace {

// Gives the new theme about 200 ms, ten rounds of message processing 20 ms apart, to repaint
// before the screen is copied.
void Settle(ui::Application& app) {
    for (int i = 0; i < 10; ++i) {
        app.ProcessMessages();
        Sleep(20);
    }
}

// What the screen shows of `window`, frame included.
void SaveWindow(HWND window, const std::string& path) {
    RECT r{};
    GetWindowRect(window, &r);
    Bitmap shot;
    shot.SetSize(r.right - r.left, r.bottom - r.top);
    // The pixels come from the screen, not from the window, so anything lying over that rectangle
    // also ends up in the file. That is why the form is brought to the foreground before each
    // shot.
    const WindowDC screen(nullptr);
    BitBlt(shot.GetCanvas().Handle(), 0, 0, r.right - r.left, r.bottom - r.top, screen.dc(), r.left, r.top,
           SRCCOPY);
    shot.SaveToFile(path);
}

void DrawSamplePicture(ui::Image& image) {
    Bitmap& picture = image.Picture();
    picture.SetSize(55, 55);
    const HDC dc = picture.GetCanvas().Handle();
    // Each pixel gets its own colour. (0,0) is RGB(40,90,200) and (54,54) is RGB(202,198,92), so
    // every channel stays within 0..255.
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 55; ++x) SetPixel(dc, x, y, RGB(40 + x * 3, 90 + y * 2, 200 - x - y));
    const Selection brush(dc, GetStockObject(WHITE_BRUSH));
    // The box 12..43 is centred on the 55-pixel square, at 27.5 both ways.
    Ellipse(dc, 12, 12, 43, 43);
    image.PictureChanged();
}

std::string folder;
std::string pendingMessageShot;

// Runs once, since the timer is killed on its first firing. It runs from the message loop that
// keeps going while MessageDlg waits, and it takes the foreground window to be the box. After
// saving the box it posts WM_CLOSE, so MessageDlg returns and the theme loop goes on.
void CALLBACK ShootMessage(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const HWND box = GetForegroundWindow();
    SaveWindow(box, pendingMessageShot);
    PostMessageW(box, WM_CLOSE, 0, 0);
}

} // namespace

int main(int argc, char** argv) {
    // Without an argument the pictures go to the current directory.
    folder = argc > 1 ? argv[1] : ".";
    ui::Application app;
    app.SetTitle("Setup");
    ui::Form& form = app.CreateForm<ui::Form>(theme::test::SampleForm());
    DrawSamplePicture(form.Find<ui::Image>("Image2"));
    auto& engine = form.Find<theme::ThemeEngine>("TeThemeEngine1");
    form.Find<theme::ThemeForm>("TeThemeForm1").SetCaption(L"Setup - My Saver");
    form.Show();
    for (const theme::ThemeClass* themeClass : theme::RegisteredThemeClasses()) {
        engine.SetThemeClass(*themeClass);
        SetForegroundWindow(form.Handle());
        form.Find<theme::ThemeButton>("Button2").SetFocus();
        Settle(app);
        std::string name = themeClass->displayName;
        // Turns the display name into a file name: spaces become hyphens and letters become lower
        // case, so "No Theme" gives "no-theme.bmp" and "no-theme-message.bmp".
        for (char& c : name) c = c == ' ' ? '-' : static_cast<char>(tolower(static_cast<unsigned char>(c)));
        SaveWindow(form.Handle(), folder + "\\" + name + ".bmp");
        pendingMessageShot = folder + "\\" + name + "-message.bmp";
        // The timer is set before MessageDlg because that call does not come back until the box is
        // closed. The 400 ms let the box appear and paint first.
        SetTimer(nullptr, 0, 400, ShootMessage);
        form.Find<theme::ThemeMessage>("TeThemeMessage1")
            .MessageDlg(L"Setup is not complete. If you quit now, the Screensaver will not be installed.\r\n"
                        L"You may run the Setup program again at other time to complete the installation.\r\n"
                        L"Exit Setup?",
                        theme::MsgDlgType::Confirmation, theme::mbYes | theme::mbNo, 0);
        std::printf("%s\n", themeClass->displayName);
    }
    return 0;
}
