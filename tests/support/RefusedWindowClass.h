#pragma once
// While it lives, the system refuses every window of one class made on this thread, as it does when it
// cannot make a window: a CBT hook that cancels the creation.
#include <windows.h>

#include <string>
#include <utility>

namespace ss::test {

class RefusedWindowClass {
public:
    explicit RefusedWindowClass(std::string className) : className_(std::move(className)) {
        current_ = this; // the hook procedure has no context of its own
        hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~RefusedWindowClass() {
        if (hook_) UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    RefusedWindowClass(const RefusedWindowClass&) = delete;
    RefusedWindowClass& operator=(const RefusedWindowClass&) = delete;

    bool Installed() const noexcept { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND && current_) {
            char name[256]{};
            GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
            if (current_->className_ == name) return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline RefusedWindowClass* current_ = nullptr;
    std::string className_;
    HHOOK hook_ = nullptr;
};

} // namespace ss::test
