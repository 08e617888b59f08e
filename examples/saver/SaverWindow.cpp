/*
 * Runs one saver window, full screen or as a preview child. The constructor registers the class
 * and creates the window with `this` as the creation parameter. WindowProc links the object to the
 * handle on WM_NCCREATE and forwards later messages to HandleMessage. A timer started in OnCreate
 * invalidates the window about 30 times a second, and each WM_PAINT draws the scene into a memory
 * bitmap before copying it to the screen. Full-screen input, or the preview's parent vanishing,
 * destroys the window, and WM_DESTROY then ends the message loop.
 */
#include "examples/saver/SaverWindow.h"

#include <cstdlib>

#include "platform/core/Exception.h"
#include "platform/core/Utf8Wide.h"

namespace saver {
namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMilliseconds = 33;
// The name is static, so the pointer handed to RegisterClassExW and CreateWindowExW stays valid
// for the whole run.
const std::wstring& WideClassName() {
    static const std::wstring name = ss::ToWide(SaverWindow::kClassName);
    return name;
}

ATOM RegisterSaverClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WideClassName().c_str();
    // No cursor of its own: the full-screen window hides it, the preview takes its parent's.
    return RegisterClassExW(&windowClass);
}

} // namespace

SaverWindow::SaverWindow(HINSTANCE instance, std::string title)
    : SaverWindow(instance, std::move(title), nullptr, true) {}

SaverWindow::SaverWindow(HINSTANCE instance, std::string title, HWND parent)
    : SaverWindow(instance, std::move(title), parent, false) {}

SaverWindow::SaverWindow(HINSTANCE instance, std::string title, HWND parent, bool fullScreen)
    : parent_(parent), fullScreen_(fullScreen), scene_(title) {
    // A class that an earlier window in this process already registered is reused, so a second
    // window does not fail here.
    if (!RegisterSaverClass(instance, WindowProc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw ss::Exception("Cannot register the screensaver window class");
    RECT area{};
    if (fullScreen_) {
        // The virtual screen spans all monitors, and its left and top are negative when a monitor
        // sits left of or above the primary one.
        area = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
        area.right = area.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
        area.bottom = area.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    } else {
        GetClientRect(parent_, &area);
    }
    // The preview is disabled, so input never reaches it and only the loss of its parent ends it.
    const DWORD style = fullScreen_ ? WS_POPUP | WS_VISIBLE : WS_CHILD | WS_VISIBLE | WS_DISABLED;
    const DWORD exStyle = fullScreen_ ? WS_EX_TOPMOST | WS_EX_TOOLWINDOW : 0;
    // The return value is not used because WM_NCCREATE already stored the handle in window_, and
    // that is what the next line tests.
    CreateWindowExW(exStyle, WideClassName().c_str(), ss::ToWide(title).c_str(), style, area.left, area.top,
                    area.right - area.left, area.bottom - area.top, parent_, nullptr, instance, this);
    if (!window_) throw ss::Exception("Cannot create the screensaver window");
    if (fullScreen_) SetForegroundWindow(window_);
}

SaverWindow::~SaverWindow() {
    // window_ is null once WM_NCDESTROY has run, so a window that already ended itself is not
    // destroyed twice.
    if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK SaverWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<SaverWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages that arrive before WM_NCCREATE find no object here and get the default handling.
    auto* self = reinterpret_cast<SaverWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Unlinks the object so that no message after destruction reaches it.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (const std::exception&) {
        // Nothing may throw through Windows: a saver that cannot draw ends instead.
        DestroyWindow(window);
        return 0;
    }
}

LRESULT SaverWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return OnCreate();
    // Returning nonzero reports the background as erased: each frame covers the whole client area
    // from the back buffer, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return OnPaint();
    case WM_TIMER: return OnTimer();
    // Posting the quit message here makes destroying the window the one way the saver stops.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    if (fullScreen_) {
        switch (message) {
        case WM_SETCURSOR: SetCursor(nullptr); return TRUE;
        case WM_MOUSEMOVE: return OnMouseMove(lParam);
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
        case WM_MOUSEWHEEL: return End();
        case WM_ACTIVATEAPP:
            // wParam is zero when another application is being activated.
            if (!wParam) return End();
            break;
        case WM_SYSCOMMAND:
            // Another screensaver start or the monitor power-off request would fight this one.
            if ((wParam & 0xFFF0) == SC_SCREENSAVE) return 0;
            break;
        }
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT SaverWindow::OnCreate() {
    // The timer drives the animation: OnTimer invalidates the window and WM_PAINT draws the frame.
    SetTimer(window_, kFrameTimer, kFrameMilliseconds, nullptr);
    return 0;
}

LRESULT SaverWindow::OnPaint() {
    ss::PaintScope paint(window_);
    RECT client{};
    GetClientRect(window_, &client);
    const SIZE size{client.right, client.bottom};
    if (size.cx <= 0 || size.cy <= 0) return 0;
    // The buffer is rebuilt only when the client size changes, for example from 152x112 to
    // 200x150; at the same size it is reused.
    if (!backDc_ || size.cx != backSize_.cx || size.cy != backSize_.cy) {
        backDc_.reset(CreateCompatibleDC(paint.dc()));
        backBitmap_.reset(CreateCompatibleBitmap(paint.dc(), size.cx, size.cy));
        if (!backDc_ || !backBitmap_) throw ss::Exception("Cannot create the screensaver's back buffer");
        backSize_ = size;
    }
    // This is declared after paint, so the bitmap is deselected before EndPaint runs.
    ss::Selection bitmap(backDc_.get(), backBitmap_.get());
    // DWORD subtraction is modular, so the elapsed time stays right across a tick-count wrap; 1500
    // ticks give 1.5 seconds.
    scene_.Paint(backDc_.get(), size.cx, size.cy, (GetTickCount() - startTicks_) / 1000.0);
    BitBlt(paint.dc(), 0, 0, size.cx, size.cy, backDc_.get(), 0, 0, SRCCOPY);
    return 0;
}

LRESULT SaverWindow::OnTimer() {
    // The preview's parent may belong to another process that goes away without destroying us.
    if (!fullScreen_ && !IsWindow(parent_))
        DestroyWindow(window_);
    else
        InvalidateRect(window_, nullptr, FALSE);
    return 0;
}

// The first movement message only tells where the mouse is (Windows sends one when the window
// appears); only a movement clearly away from there ends the saver.
LRESULT SaverWindow::OnMouseMove(LPARAM lParam) {
    // Coordinates are signed 16-bit values, negative left of or above the primary monitor.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (!mouseSeen_) {
        mouseSeen_ = true;
        mouseOrigin_ = point;
        return 0;
    }
    // With the origin at (100, 100), a move to (104, 100) is ignored and a move to (105, 100) ends
    // the saver.
    const bool moved =
        std::abs(point.x - mouseOrigin_.x) > kMouseSlack || std::abs(point.y - mouseOrigin_.y) > kMouseSlack;
    return moved ? End() : 0;
}

LRESULT SaverWindow::End() {
    // Destroying the window leads to WM_DESTROY, which posts the quit message.
    DestroyWindow(window_);
    return 0;
}

} // namespace saver
