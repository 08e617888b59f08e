#pragma once
// The one window base class. Its static window procedure binds the C++ object at WM_NCCREATE (the
// lpCreateParams of CreateWindowEx go to GWLP_USERDATA) and is the boundary where exceptions stop: one
// escaping a handler goes to the application's default handler and never crosses into Win32.
#include <windows.h>

#include <string>

#include "platform/ui/Accessible.h"

namespace ss::ui {

// A window's text (WM_GETTEXT), in UTF-8.
std::string WindowText(HWND hwnd);

class Form;
class WinControl;

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const noexcept { return hwnd_; }

    // The framework object bound to `hwnd`, or null for a window that is not ours.
    static Window* FromHandle(HWND hwnd) noexcept;
    // What kind of window this is, or null (in dynamic_cast's place: the programs are built without RTTI).
    virtual WinControl* AsWinControl() noexcept { return nullptr; }
    virtual Form* AsForm() noexcept { return nullptr; }
    // The windowed control, or the form, bound to `hwnd`; null for any other window.
    static WinControl* WinControlOf(HWND hwnd) noexcept;
    static Form* FormOf(HWND hwnd) noexcept;

protected:
    // Both raise "Cannot create window of class <className>" when no window could be made, and leave this
    // object without a handle. Class names and texts are UTF-8; the windows are Unicode windows.
    // A window of a class of our own, registered on first use.
    void CreateHandle(const char* className, UINT classStyle, DWORD exStyle, DWORD style, const char* text,
                      const RECT& bounds, HWND parent, int id);
    // A standard control (`baseClass`, such as "BUTTON") under a class name of our own that keeps the
    // control's behaviour and routes its messages through this object first.
    void CreateControlHandle(const char* baseClass, const char* className, DWORD exStyle, DWORD style,
                             const char* text, const RECT& bounds, HWND parent, int id);
    void DestroyHandle() noexcept;

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // What this window tells screen readers beyond the system's own object for it; null when that says
    // all there is.
    virtual AccessibleSource* Accessible() { return nullptr; }
    // What the window does without us: DefWindowProc, or the standard control's own procedure.
    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    void Create(const char* className, DWORD exStyle, DWORD style, const char* text, const RECT& bounds,
                HWND parent, int id);

    HWND hwnd_ = nullptr;
    WNDPROC baseProc_ = DefWindowProcW;
};

} // namespace ss::ui
