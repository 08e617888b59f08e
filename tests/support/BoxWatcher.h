#pragma once
// Watches this process for standard message boxes (class #32770) from another thread, records caption and
// text, and closes each with its first button, so that a modal box never blocks a test.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/WindowText.h"

namespace ss::test {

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
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    std::vector<Box> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    static BOOL CALLBACK Visit(HWND w, LPARAM self) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == GetCurrentProcessId() && ClassName(w) == "#32770" && IsWindowVisible(w))
            reinterpret_cast<BoxWatcher*>(self)->Answer(w);
        return TRUE;
    }
    void Answer(HWND box) {
        // The message is the box's static control.
        Box seen{WindowText(box), WindowText(GetDlgItem(box, 0xFFFF))};
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(std::move(seen));
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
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

} // namespace ss::test
