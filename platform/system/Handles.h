#pragma once
// Owners of Win32 handles, one for each way a handle is given back: move-only std::unique_ptr types with
// stateless deleters, scoped pairs for device contexts, painting and selections, and COM pointers through
// Microsoft::WRL::ComPtr. The release calls' results are not looked at: nothing can be done about a
// failed release in a destructor.
#include <windows.h>

#include <wrl/client.h>

#include <cstddef>
#include <memory>
#include <type_traits>

namespace ss {

template <class Interface> using ComPtr = Microsoft::WRL::ComPtr<Interface>;

// A kernel handle whose "none" is INVALID_HANDLE_VALUE rather than null (CreateFile, FindFirstFile), in
// the form std::unique_ptr needs for its pointer: the owner of a failed call is empty.
class InvalidIsEmpty {
public:
    InvalidIsEmpty() noexcept = default;
    InvalidIsEmpty(std::nullptr_t) noexcept {}
    InvalidIsEmpty(HANDLE handle) noexcept : handle_(handle) {}
    operator HANDLE() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
    friend bool operator==(InvalidIsEmpty a, InvalidIsEmpty b) noexcept { return a.handle_ == b.handle_; }
    friend bool operator==(InvalidIsEmpty a, std::nullptr_t) noexcept { return !a; }
    friend bool operator==(InvalidIsEmpty a, HANDLE b) noexcept { return a.handle_ == b; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
struct FileCloser {
    using pointer = InvalidIsEmpty;
    void operator()(HANDLE file) const noexcept { CloseHandle(file); }
};
struct FindCloser {
    using pointer = InvalidIsEmpty;
    void operator()(HANDLE find) const noexcept { FindClose(find); }
};
struct KeyCloser {
    void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
struct ModuleFreer {
    void operator()(HMODULE module) const noexcept { FreeLibrary(module); }
};
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
struct IconDestroyer {
    void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
struct DcDeleter {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
struct LocalFreer {
    void operator()(void* memory) const noexcept { LocalFree(memory); }
};
struct CoTaskMemFreer {
    void operator()(void* memory) const noexcept { CoTaskMemFree(memory); }
};

template <class Handle, class Deleter>
using HandleOwner = std::unique_ptr<std::remove_pointer_t<Handle>, Deleter>;

// Processes, threads, events: null when there is none.
using UniqueHandle = HandleOwner<HANDLE, HandleCloser>;
// CreateFile's handles.
using UniqueFile = HandleOwner<HANDLE, FileCloser>;
// FindFirstFile's searches.
using UniqueFind = HandleOwner<HANDLE, FindCloser>;
using UniqueKey = HandleOwner<HKEY, KeyCloser>;
using UniqueModule = HandleOwner<HMODULE, ModuleFreer>;
using UniqueFont = HandleOwner<HFONT, GdiObjectDeleter>;
using UniqueBitmap = HandleOwner<HBITMAP, GdiObjectDeleter>;
using UniqueBrush = HandleOwner<HBRUSH, GdiObjectDeleter>;
using UniquePen = HandleOwner<HPEN, GdiObjectDeleter>;
using UniqueRegion = HandleOwner<HRGN, GdiObjectDeleter>;
// Icons made for the caller (ExtractIconEx, LoadImage without LR_SHARED).
using UniqueIcon = HandleOwner<HICON, IconDestroyer>;
// A DC of one's own (CreateCompatibleDC); a window's DC is a WindowDC.
using UniqueDC = HandleOwner<HDC, DcDeleter>;
// Memory the system allocated for the caller with LocalAlloc (FormatMessage) or CoTaskMemAlloc (shell).
template <class T> using LocalMemory = std::unique_ptr<T, LocalFreer>;
template <class T> using CoTaskMemory = std::unique_ptr<T, CoTaskMemFreer>;

// A window's DC, given back to the window when the scope ends. A null window gives the screen's DC.
class WindowDC {
public:
    enum class Area {
        Client, // GetDC
        Whole,  // GetWindowDC: the frame included
    };
    explicit WindowDC(HWND window, Area area = Area::Client) noexcept
        : window_(window), dc_(area == Area::Client ? GetDC(window) : GetWindowDC(window)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC dc() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint .. EndPaint for one WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND window) noexcept : window_(window) { BeginPaint(window, &paint_); }
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const noexcept { return paint_.hdc; }
    const RECT& Area() const noexcept { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

// Selects an object into a DC for the scope, then puts back the one it displaced.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), displaced_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, displaced_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ displaced_;
};

} // namespace ss
