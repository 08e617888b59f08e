#pragma once
// Answers the next themed message dialog of this process with the given caption from another thread, as a
// user would: once the keyboard is in the dialog (keys sent before would reach the window behind it and
// the dialog would wait forever), it reads the message and the buttons and gives the answer. Nothing is
// answered when no such dialog comes in time.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/WindowText.h"

namespace ss::test {

class DialogAnswer {
public:
    using Answer = std::function<void(HWND dialog, HWND focus)>;

    // Clicks the button showing `text`.
    static Answer Click(std::string text) {
        return [text = std::move(text)](HWND dialog, HWND) {
            PostMessageW(FindWindowExA(dialog, nullptr, "TTeThemeButton", text.c_str()), BM_CLICK, 0, 0);
        };
    }

    DialogAnswer(std::string caption, Answer answer, int waitMs = 5000)
        : thread_([this, caption = std::move(caption), answer = std::move(answer), waitMs,
                   main = GetCurrentThreadId()] {
              for (int waited = 0; waited < waitMs && !stop_; waited += 10, Sleep(10)) {
                  const HWND dialog = FindWindowA("TForm", caption.c_str());
                  GUITHREADINFO gui{sizeof(gui)};
                  if (!dialog || !IsWindowVisible(dialog) || !GetGUIThreadInfo(main, &gui) ||
                      !gui.hwndFocus || !IsChild(dialog, gui.hwndFocus))
                      continue;
                  // The message is a window of its own, read as a screen reader would.
                  message_ = WindowText(FindWindowExA(dialog, nullptr, "TTeThemeText", nullptr));
                  EnumChildWindows(dialog, CollectButton, reinterpret_cast<LPARAM>(&buttons_));
                  seen_ = true;
                  answer(dialog, gui.hwndFocus);
                  return;
              }
          }) {}
    DialogAnswer(std::string caption, std::string button, int waitMs = 5000)
        : DialogAnswer(std::move(caption), Click(std::move(button)), waitMs) {}
    ~DialogAnswer() { Join(); }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    // Stops looking (when nothing was expected to come) and tells whether it came.
    bool Seen() {
        stop_ = true;
        Join();
        return seen_;
    }
    const std::string& Message() {
        Join();
        return message_;
    }
    // The dialog's buttons, as they read.
    const std::vector<std::string>& Buttons() {
        Join();
        return buttons_;
    }

private:
    static BOOL CALLBACK CollectButton(HWND window, LPARAM texts) {
        if (ClassName(window) == "TTeThemeButton")
            reinterpret_cast<std::vector<std::string>*>(texts)->push_back(WindowText(window));
        return TRUE;
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

    std::atomic<bool> stop_{false};
    bool seen_ = false;
    std::string message_;
    std::vector<std::string> buttons_;
    std::thread thread_;
};

} // namespace ss::test
