/*
 * Binds Win32 windows to Window objects and routes their messages. CreateHandle and
 * CreateControlHandle register a class whose procedure is WindowProc, and Create passes this
 * object as the creation parameter. WindowProc stores that object in GWLP_USERDATA at WM_NCCREATE
 * and clears it at WM_NCDESTROY. Every message goes to the virtual HandleMessage, whose default
 * forwards to baseProc_, which is either DefWindowProcW or the standard control's own procedure.
 * FromHandle recognises our windows by their procedure before it trusts the user data.
 */
#include "platform/ui/Window.h"

#include <string>

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/SmallMap.h"
#include "platform/core/Utf8Wide.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgramIcon.h"

namespace ss::ui {

namespace {

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

} // namespace

std::string WindowText(HWND hwnd) {
    // The buffer is one past the reported length to leave room for the terminator; the resize
    // keeps only the characters actually copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return Utf8FromWide(text);
}

Window::~Window() {
    DestroyHandle();
}

Window* Window::FromHandle(HWND hwnd) noexcept {
    // Checking the procedure first keeps user data that other code set on a foreign window from
    // being read as a Window pointer.
    if (!hwnd || reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) != WindowProc)
        return nullptr;
    return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

WinControl* Window::WinControlOf(HWND hwnd) noexcept {
    Window* window = FromHandle(hwnd);
    return window ? window->AsWinControl() : nullptr;
}

Form* Window::FormOf(HWND hwnd) noexcept {
    Window* window = FromHandle(hwnd);
    return window ? window->AsForm() : nullptr;
}

void Window::CreateHandle(const char* className, UINT classStyle, DWORD exStyle, DWORD style,
                          const char* text, const RECT& bounds, HWND parent, int id) {
    const std::wstring wideClass = ToWide(className);
    WNDCLASSEXW wc{sizeof(wc)};
    // A class is registered once per process; later calls with the same name reuse it and ignore
    // `classStyle`.
    if (!GetClassInfoExW(Instance(), wideClass.c_str(), &wc)) {
        wc = {sizeof(wc)};
        wc.style = classStyle;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = Instance();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hIcon = ProgramIcon(SM_CXICON, SM_CYICON);
        wc.hIconSm = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
        wc.lpszClassName = wideClass.c_str();
        RegisterClassExW(&wc);
    }
    baseProc_ = DefWindowProcW;
    Create(className, exStyle, style, text, bounds, parent, id);
}

void Window::CreateControlHandle(const char* baseClass, const char* className, DWORD exStyle, DWORD style,
                                 const char* text, const RECT& bounds, HWND parent, int id) {
    // The standard control's procedure, per superclass (class registrations, not windows).
    static SmallMap<std::string, WNDPROC> baseProcs;
    // The cache is keyed by our class name. The first call copies the base class's registration
    // and keeps its procedure, then registers the copy under `className` with WindowProc in its
    // place, so later windows of that name reuse both.
    const WNDPROC* known = baseProcs.Find(className);
    if (!known) {
        const std::wstring wideClass = ToWide(className);
        WNDCLASSEXW wc{sizeof(wc)};
        GetClassInfoExW(nullptr, ToWide(baseClass).c_str(), &wc);
        known = &baseProcs.Set(className, wc.lpfnWndProc);
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = Instance();
        wc.lpszClassName = wideClass.c_str();
        // Dropping CS_GLOBALCLASS keeps the copy local to this program.
        wc.style &= ~CS_GLOBALCLASS;
        RegisterClassExW(&wc);
    }
    baseProc_ = *known;
    Create(className, exStyle, style, text, bounds, parent, id);
}

void Window::Create(const char* className, DWORD exStyle, DWORD style, const char* text, const RECT& bounds,
                    HWND parent, int id) {
    const HWND made =
        CreateWindowExW(exStyle, ToWide(className).c_str(), ToWide(text).c_str(), style, bounds.left,
                        bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), this);
    if (!made) {
        // The handle bound at WM_NCCREATE is gone, whether or not a WM_NCDESTROY said so.
        hwnd_ = nullptr;
        throw Exception(FormatStr("Cannot create window of class %s", {className}));
    }
}

void Window::DestroyHandle() noexcept {
    // hwnd_ stays set until WM_NCDESTROY clears it inside WindowProc.
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultHandler(message, wParam, lParam);
}

LRESULT Window::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(baseProc_, hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // At WM_NCCREATE the object comes from CreateWindowExW's last argument and is stored, so that
    // every later message finds it.
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages that arrive before WM_NCCREATE find no object yet.
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    // A nonzero answer from the accessible source is returned at once; zero falls through to the
    // normal handling.
    if (message == WM_GETOBJECT)
        if (AccessibleSource* source = self->Accessible())
            if (const LRESULT answer = source->ServeAccessible(hwnd, wParam, lParam)) return answer;
    LRESULT result = 0;
    try {
        result = self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Exceptions stop here so that none crosses into Win32; the message then answers 0.
        Application::HandleException();
    }
    // Unbinding only after the handler has run lets HandleMessage still use the handle during
    // WM_NCDESTROY. Afterwards Handle() is null and DestroyHandle does nothing.
    if (message == WM_NCDESTROY) {
        if (AccessibleSource* source = self->Accessible()) source->DisconnectAccessible();
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

} // namespace ss::ui
