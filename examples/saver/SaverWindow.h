#pragma once
// The saver's window: full screen on the whole virtual screen, or a preview inside a given window.
// It animates the scene on a timer, painting through a back buffer, and destroys itself when it
// should end; its destruction ends the message loop.
#include <windows.h>

#include <string>

#include "examples/saver/SaverScene.h"
#include "platform/system/Handles.h"

namespace saver {

class SaverWindow {
public:
    static constexpr const char* kClassName = "DemoSaverWindow";
    // Mouse movement up to this many pixels from where the mouse first showed up is ignored.
    static constexpr int kMouseSlack = 4;

    // Full screen, topmost, cursor hidden; ends on a key, a click or a clear mouse movement.
    SaverWindow(HINSTANCE instance, std::string title);
    // A child filling `parent`'s client area; ends with it.
    SaverWindow(HINSTANCE instance, std::string title, HWND parent);
    ~SaverWindow();
    SaverWindow(const SaverWindow&) = delete;
    SaverWindow& operator=(const SaverWindow&) = delete;

private:
    SaverWindow(HINSTANCE instance, std::string title, HWND parent, bool fullScreen);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT OnCreate();
    LRESULT OnPaint();
    LRESULT OnTimer();
    LRESULT OnMouseMove(LPARAM lParam);
    LRESULT End();

    HWND window_ = nullptr;
    HWND parent_;
    bool fullScreen_;
    SaverScene scene_;
    DWORD startTicks_ = GetTickCount();
    ss::UniqueDC backDc_;
    ss::UniqueBitmap backBitmap_;
    SIZE backSize_{};
    bool mouseSeen_ = false;
    POINT mouseOrigin_{};
};

} // namespace saver
