#pragma once
// Helpers for tests of forms under Wine: a watcher that answers the message boxes the program shows,
// and pixel access to what a control paints.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ss::ui::test {

// Watches this process for standard message boxes (class #32770) from another thread, records caption
// and text, and closes each with its first button, so a modal box never blocks a test.
class BoxWatcher {
public:
    struct Box {
        std::string caption;
        std::string text;
    };

    BoxWatcher() : thread_([this] { Watch(); }) {}
    ~BoxWatcher() {
        stop_ = true;
        thread_.join();
    }
    std::vector<Box> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    static BOOL CALLBACK Visit(HWND w, LPARAM self) {
        char cls[32]{};
        GetClassNameA(w, cls, sizeof cls);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == GetCurrentProcessId() && std::string(cls) == "#32770" && IsWindowVisible(w))
            reinterpret_cast<BoxWatcher*>(self)->Answer(w);
        return TRUE;
    }
    void Answer(HWND box) {
        char caption[256]{}, text[1024]{};
        GetWindowTextA(box, caption, sizeof caption);
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text); // the message's static control
        {
            std::lock_guard lock(mutex_);
            seen_.push_back({caption, text});
        }
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        // Wait for it to go so that it is not counted twice.
        for (int i = 0; i < 200 && IsWindow(box) && IsWindowVisible(box); ++i) Sleep(10);
    }
    void Watch() {
        while (!stop_) {
            EnumWindows(Visit, reinterpret_cast<LPARAM>(this));
            Sleep(20);
        }
    }

    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Box> seen_;
    std::thread thread_;
};

// A 32-bit top-down DIB with a DC, filled white.
class PixelSurface {
public:
    PixelSurface(int width, int height) : width_(width), height_(height) {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, width, height, WHITENESS);
    }
    ~PixelSurface() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    HDC dc() const { return dc_; }
    // 0x00RRGGBB
    uint32_t At(int x, int y) const {
        GdiFlush();
        return bits_[y * width_ + x] & 0xFFFFFF;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    uint32_t* bits_ = nullptr;
};

// Copies what a window shows on the screen into a surface.
inline void Capture(HWND window, PixelSurface& into) {
    HDC screen = GetDC(window);
    BitBlt(into.dc(), 0, 0, into.Width(), into.Height(), screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
}

} // namespace ss::ui::test
