#pragma once
// Drives one program through its windows, as a user would: wait for a window by its caption, read
// what it shows, click its buttons by their texts, press keys, close it, wait for the program to end.
// Every wait ends after the timeout with a DriverError that says what was there instead.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/driver/Process.h"
#include "tests/driver/WindowQuery.h"

namespace ss::drive {

class Driver {
public:
    explicit Driver(std::chrono::milliseconds timeout = std::chrono::seconds(10)) : timeout_(timeout) {}

    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const { return timeout_; }

    // Starts the program to drive; a program started earlier is ended first.
    void Start(const std::string& program, const LaunchOptions& options = {});
    DWORD ProcessId() const;
    bool ProgramRunning() const { return process_ && process_->Running(); }

    // Waits for a visible top-level window of the program; it becomes the current window.
    HWND WaitForWindow(const std::string& caption, Match match = Match::Exact);
    HWND Current() const { return current_; }
    // The current window's caption and its controls, one per line.
    std::string Describe() const;
    // Waits until the caption or a visible control of the current window shows `text`.
    void WaitForText(const std::string& text, Match match = Match::Exact);
    // Waits until the current window has a visible, enabled control showing `text`, and clicks it.
    void ClickButton(const std::string& text);
    // Waits until the control showing `text` has the keyboard focus.
    void WaitForFocus(const std::string& text);
    // Posts a key to the focused control; it returns before the program has seen the key.
    void PressKey(const std::string& keyName);
    void CloseWindow();
    // Waits until the current window is hidden or destroyed.
    void WaitUntilGone();
    // Waits for visible top-level windows of other programs whose caption contains `text` (a window the
    // program has another process open, such as Explorer on a folder); returns them, topmost first.
    std::vector<HWND> WaitForOtherWindows(const std::string& text);
    // Waits until the current window (the whole screen when `screen`) has painted: it shows the same
    // picture twice in a row.
    void WaitUntilPainted(bool screen = false);
    // Waits for the program to end and returns its exit code; after the timeout it is killed.
    DWORD WaitForExit();

    // Captions of every visible top-level window of the program noticed while waiting, first sighting
    // first. Empty after a run means the program never showed a window (as far as polling can tell).
    const std::vector<std::string>& SeenWindows() const { return seen_; }

private:
    Process& Program();
    HWND CurrentWindow() const;
    void Observe();
    void Remember(const std::string& caption);
    std::string VisibleWindowsText() const;
    // Polls `ready` until it holds; otherwise raises DriverError with `failure()` after the timeout.
    template <class Ready, class Failure> void PollUntil(Ready ready, Failure failure);

    std::chrono::milliseconds timeout_;
    std::optional<Process> process_;
    HWND current_ = nullptr;
    std::vector<std::string> seen_;
};

} // namespace ss::drive
