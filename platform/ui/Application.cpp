#include "platform/ui/Application.h"

#include <algorithm>
#include <exception>

#include "platform/core/Exception.h"
#include "platform/ui/Form.h"
#include "platform/core/Utf8Wide.h"

namespace ss::ui {

namespace {

Application* current = nullptr;
constexpr UINT kReleaseForm = WM_APP + 1;

// The message of the exception being handled: called inside a catch block only.
std::string MessageOfCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

void ShowCurrentError(HWND owner, const char* caption, UINT modality) {
    MessageBoxW(owner, ToWide(MessageOfCurrentException()).c_str(), ToWide(caption).c_str(),
                MB_OK | MB_ICONERROR | modality);
}

} // namespace

Application::Application() {
    // A hidden, zero-size window: the owner of every form and the holder of the task-bar button.
    CreateHandle("TApplication", 0, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, "",
                 RECT{0, 0, 0, 0}, nullptr, 0);
    current = this; // only once made: an application that could not be made is no current one
}

Application::~Application() {
    while (!forms_.empty()) forms_.pop_back();
    DestroyHandle();
    current = nullptr;
}

Application& Application::Instance() {
    if (!current) throw Exception("No application object");
    return *current;
}

Application* Application::Current() noexcept {
    return current;
}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    SetWindowTextW(Handle(), ToWide(title).c_str());
}

void Application::AddForm(std::unique_ptr<Form> form) {
    Form& made = *form;
    forms_.push_back(std::move(form));
    if (!mainForm_) mainForm_ = &made;
    made.DoCreate();
}

void Application::Run() {
    if (!mainForm_) return;
    ShowWindow(Handle(), SW_SHOWNA);
    mainForm_->Show();
    while (!terminated_) HandleMessage();
}

void Application::HandleMessage() {
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
        terminated_ = true;
        return;
    }
    Dispatch(msg);
}

void Application::ProcessMessages() {
    // The queue's state is asked before every PeekMessage, the last one included: under Wine a PeekMessage
    // that finds nothing also yields the processor and costs several times the question, and a copy loop
    // calling this after every chunk would pay that every time. The flags are those of Windows 7, which
    // every later system accepts (an unknown flag would make the answer 0).
    MSG msg;
    while (!terminated_ && HIWORD(GetQueueStatus(QS_ALLINPUT | QS_ALLPOSTMESSAGE)) != 0 &&
           PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            break;
        }
        Dispatch(msg);
    }
}

void Application::Dispatch(MSG& msg) {
    // The dialog manager gives every form Tab, Enter, Esc and Alt+letter.
    const HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && FormOf(root) && IsDialogMessageW(root, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void Application::Terminate() {
    PostQuitMessage(0);
}

void Application::Release(Form& form) {
    PostMessageW(Handle(), kReleaseForm, 0, reinterpret_cast<LPARAM>(&form));
}

LRESULT Application::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kReleaseForm: return OnRelease(lParam);
    default: return Window::HandleMessage(message, wParam, lParam);
    }
}

LRESULT Application::OnRelease(LPARAM form) {
    const auto* released = reinterpret_cast<const Form*>(form);
    if (released == mainForm_) return 0;
    std::erase_if(forms_, [released](const std::unique_ptr<Form>& f) { return f.get() == released; });
    return 0;
}

void Application::HandleException() noexcept {
    const std::string title = current ? current->title_ : std::string();
    ShowCurrentError(GetActiveWindow(), title.c_str(), 0);
}

int Application::HandleFatalException() noexcept {
    ShowCurrentError(nullptr, "Application Error", MB_TASKMODAL);
    return 1;
}

} // namespace ss::ui
