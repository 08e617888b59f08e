#pragma once
// The application object: one per process. It initialises COM for the GUI thread, owns the forms made
// with CreateForm (the first is the main form), runs the message loop, and is the default handler of
// errors that reach a window procedure.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/system/ComApartment.h"
#include "platform/ui/Window.h"

namespace ss::ui {

class Form;

class Application : public Window {
public:
    Application();
    ~Application() override;

    // The one instance; Current() is null when there is none.
    static Application& Instance();
    static Application* Current() noexcept;

    // The task-bar text and the caption of the error boxes.
    const std::string& Title() const noexcept { return title_; }
    void SetTitle(const std::string& title);

    // Makes a form, runs its OnCreate, and keeps it until the application ends.
    template <class T, class... Args> T& CreateForm(Args&&... args) {
        auto form = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *form;
        AddForm(std::move(form));
        return made;
    }
    Form* MainForm() const noexcept { return mainForm_; }

    // Shows the main form and handles messages until it has closed (or Terminate was called).
    void Run();
    // Handles every message that is waiting, then returns.
    void ProcessMessages();
    // Waits for one message and handles it.
    void HandleMessage();
    void Terminate();
    bool Terminated() const noexcept { return terminated_; }
    // Destroys a form that closed with CloseAction::Free, once its handlers have returned.
    void Release(Form& form);

    // The two ends of an error nothing else handled, both an error box with the error's message:
    // - HandleException, the default handler of a window's handlers: captioned with the title, owned by the
    //   active window; the program goes on.
    // - HandleFatalException, the last chance, for an error that leaves the program's entry before the
    //   message loop: captioned "Application Error", modal for the task, no application needed. Returns the
    //   program's exit code, 1.
    // Both report the exception being handled, so they are called inside a catch block only.
    static void HandleException() noexcept;
    static int HandleFatalException() noexcept;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddForm(std::unique_ptr<Form> form);
    void Dispatch(MSG& msg);
    LRESULT OnRelease(LPARAM form);

    ComApartment com_;
    std::string title_;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
};

} // namespace ss::ui
