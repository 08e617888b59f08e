/*
 * Drives a started program through its windows for tests, by polling. Each wait re-checks a
 * condition every 20 ms until it holds or the timeout passes, and then raises DriverError with a
 * description of what is on screen. Start resets the state. WaitForWindow sets the current window,
 * which the text, button, focus, key and close actions all need; WaitUntilGone and WaitForExit
 * clear it. Every poll also records the captions of the program's visible top-level windows in
 * seen_, each once.
 */
#include "tests/driver/Driver.h"

#include <algorithm>
#include <cctype>

#include "tests/driver/DriverError.h"
#include "tests/driver/Input.h"
#include "tests/driver/Screenshot.h"
#include "tests/support/WindowText.h"

namespace ss::drive {

using test::ClassName;
using test::WindowText;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// In quotes, with line breaks written as \r and \n so that one control takes one line.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        // For example, "A", CR, LF, "B" comes out as "A\r\nB" in quotes, with each escape written
        // as two characters.
        if (c == '\r')
            quoted += "\\r";
        else if (c == '\n')
            quoted += "\\n";
        else
            quoted += c;
    }
    return quoted + "\"";
}

bool IsButtonClass(const std::string& className) {
    std::string lower(className);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The test is a case-insensitive substring test, so any class whose name contains "button" in
    // any case counts as a button.
    return lower.find("button") != std::string::npos;
}

} // namespace

template <class Ready, class Failure> void Driver::PollUntil(Ready ready, Failure failure) {
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    for (;;) {
        // The condition is evaluated before Observe, so windows present when it became true are
        // still recorded. A condition that holds ends the wait even past the deadline.
        const bool done = ready();
        Observe();
        if (done) return;
        // The failure message is built only on timeout, from the state at that moment.
        if (std::chrono::steady_clock::now() >= deadline) throw DriverError(failure());
        Sleep(static_cast<DWORD>(kPollInterval.count()));
    }
}

void Driver::Start(const std::string& program, const LaunchOptions& options) {
    // The old process object is destroyed before the new one starts, and the current window and
    // the seen captions are cleared.
    process_.reset();
    current_ = nullptr;
    seen_.clear();
    process_.emplace(Process::Start(program, options));
}

DWORD Driver::ProcessId() const {
    return process_ ? process_->Id() : 0;
}

Process& Driver::Program() {
    if (!process_) throw DriverError("no program started");
    return *process_;
}

HWND Driver::CurrentWindow() const {
    if (!current_) throw DriverError("no current window: wait for one first");
    return current_;
}

void Driver::Observe() {
    if (!process_) return;
    for (HWND window : VisibleTopLevelWindows(process_->Id())) {
        std::string caption = WindowText(window);
        if (!IsWindowVisible(window)) continue; // closed while we looked: its caption may have read as empty
        Remember(caption);
    }
}

void Driver::Remember(const std::string& caption) {
    // A linear search keeps the captions in first-seen order, each caption once.
    if (std::find(seen_.begin(), seen_.end(), caption) == seen_.end()) seen_.push_back(caption);
}

std::string Driver::VisibleWindowsText() const {
    std::string text;
    for (HWND window : VisibleTopLevelWindows(ProcessId()))
        text += (text.empty() ? "" : ", ") + Quoted(WindowText(window));
    return text.empty() ? "none" : text;
}

HWND Driver::WaitForWindow(const std::string& caption, Match match) {
    Process& program = Program();
    HWND found = nullptr;
    std::string foundCaption;
    PollUntil(
        [&] {
            for (HWND window : VisibleTopLevelWindows(program.Id())) {
                std::string text = WindowText(window);
                if (TextMatches(text, caption, match)) {
                    found = window;
                    foundCaption = std::move(text);
                    break;
                }
            }
            // The wait also ends when the program stops running, so a program that has ended fails
            // at once rather than after the timeout.
            return found != nullptr || !program.Running();
        },
        [&] {
            return "no window " + Quoted(caption) + " appeared; visible windows: " + VisibleWindowsText();
        });
    // found is null here only when Running() turned false, so the exit code is read with an empty
    // wait.
    if (!found)
        throw DriverError("the program ended (exit code " + std::to_string(*program.WaitForExit({})) +
                          ") without showing a window " + Quoted(caption));
    Remember(foundCaption); // even if it is gone before the next look
    current_ = found;
    return found;
}

std::string Driver::Describe() const {
    const HWND window = CurrentWindow();
    std::string text = "window " + Quoted(WindowText(window)) + " (" + ClassName(window) + ")";
    // The current window may have been destroyed or hidden since it was found; the header line
    // says which.
    if (!IsWindow(window))
        text += " (gone)";
    else if (!IsWindowVisible(window))
        text += " (hidden)";
    text += "\n";
    for (const Control& control : ChildControls(window)) {
        // Hidden controls are left out, as the waits and the click below also leave them out.
        if (!control.visible) continue;
        text += "  " + control.className + " " + Quoted(control.text) +
                (control.enabled ? "" : " (disabled)") + "\n";
    }
    return text;
}

void Driver::WaitForText(const std::string& text, Match match) {
    const HWND window = CurrentWindow();
    PollUntil(
        [&] {
            // The window's own caption counts, as well as the text of any visible child control.
            if (TextMatches(WindowText(window), text, match)) return true;
            const auto controls = ChildControls(window);
            return std::any_of(controls.begin(), controls.end(), [&](const Control& control) {
                return control.visible && TextMatches(control.text, text, match);
            });
        },
        [&] { return "no text " + Quoted(text) + " shown; " + Describe(); });
}

void Driver::ClickButton(const std::string& text) {
    const HWND window = CurrentWindow();
    HWND button = nullptr;
    PollUntil(
        [&] {
            // The candidates are the visible, enabled children whose text matches exactly. One
            // whose class name contains "button" wins; otherwise the first in ChildControls' order
            // is taken.
            std::vector<Control> candidates = ChildControls(window);
            std::erase_if(candidates, [&](const Control& control) {
                return !control.visible || !control.enabled || !TextMatches(control.text, text, Match::Exact);
            });
            const auto preferred =
                std::find_if(candidates.begin(), candidates.end(),
                             [](const Control& control) { return IsButtonClass(control.className); });
            if (preferred != candidates.end())
                button = preferred->handle;
            else if (!candidates.empty())
                button = candidates.front().handle;
            // A window that closes ends the wait without a button, so the error below tells that
            // case apart from a timeout.
            return button != nullptr || !IsWindow(window);
        },
        [&] { return "no enabled button " + Quoted(text) + "; " + Describe(); });
    if (!button) throw DriverError("the window closed before a button " + Quoted(text) + " could be clicked");
    Click(button);
}

void Driver::WaitForFocus(const std::string& text) {
    const HWND window = CurrentWindow();
    PollUntil(
        [&] {
            const HWND focus = FocusIn(window);
            // This is an exact match on the focused window's text; when nothing has the focus, it
            // never matches.
            return focus && TextMatches(WindowText(focus), text, Match::Exact);
        },
        [&] {
            const HWND focus = FocusIn(window);
            return "the focus is not on " + Quoted(text) + " but on " +
                   (focus ? ClassName(focus) + " " + Quoted(WindowText(focus)) : std::string("nothing"));
        });
}

void Driver::PressKey(const std::string& keyName) {
    // The call is qualified so that it reaches the free function taking a window and a key, not
    // this member.
    ss::drive::PressKey(CurrentWindow(), ParseKey(keyName));
}

void Driver::CloseWindow() {
    Close(CurrentWindow());
}

void Driver::WaitUntilGone() {
    const HWND window = CurrentWindow();
    PollUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); },
              [&] { return "the window is still there; " + Describe(); });
    current_ = nullptr;
}

std::vector<HWND> Driver::WaitForOtherWindows(const std::string& text) {
    const DWORD own = process_ ? process_->Id() : 0;
    std::vector<HWND> found;
    PollUntil(
        [&] {
            found = VisibleTopLevelWindows([&](HWND window) {
                // Windows of the started program are excluded, and a window of any other process
                // qualifies when its caption contains the text anywhere.
                return ProcessOf(window) != own && TextMatches(WindowText(window), text, Match::Substring);
            });
            return !found.empty();
        },
        [&] { return "no window of another program shows " + Quoted(text); });
    return found;
}

void Driver::WaitUntilPainted(bool screen) {
    // A null window asks WaitUntilStill to watch the whole screen; otherwise it watches the
    // current window, which must exist.
    WaitUntilStill(screen ? nullptr : CurrentWindow(), timeout_);
}

DWORD Driver::WaitForExit() {
    Process& program = Program();
    std::optional<DWORD> code;
    try {
        // Each poll asks for the exit code with an empty wait, and the assignment inside the
        // condition keeps the code for the return.
        PollUntil([&] { return (code = program.WaitForExit({})).has_value(); },
                  [&] {
                      return "the program still runs; visible windows: " + VisibleWindowsText() +
                             "; killed it";
                  });
    } catch (const DriverError&) {
        // When the wait fails, the program is killed before the error is rethrown, so a hung
        // program does not outlive the test.
        program.Kill();
        throw;
    }
    current_ = nullptr;
    return *code;
}

} // namespace ss::drive
