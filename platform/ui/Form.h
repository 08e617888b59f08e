#pragma once
// Forms: top-level windows built from a form description, owning their components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Container.h"
#include "platform/ui/FormDescription.h"

namespace ss::ui {

class FormFrame;

enum class CloseAction { None, Hide, Free, Minimize };

// Modal results.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;

class Form : public Container {
public:
    explicit Form(const FormDesc& desc);
    ~Form() override;
    Form* AsForm() noexcept override { return this; }

    std::function<void()> OnCreate;
    std::function<void()> OnShow;  // before the window appears; an error in it does not stop the showing
    std::function<void()> OnPaint; // over the background, under the graphic controls; draw on Canvas()
    std::function<void(CloseAction&)> OnClose;

    // Runs OnCreate; an error in it goes to the application's handler and creation goes on.
    void DoCreate();

    void Show();
    void Hide();
    // Asks OnClose for the close action and carries it out; closing the main form ends the application,
    // closing a modal form ends its modal loop with mrCancel.
    void Close();
    bool Showing() const { return IsWindowVisible(Handle()) != FALSE; }
    // Shows the form modally and returns its modal result.
    int ShowModal();
    int ModalResult() const noexcept { return modalResult_; }
    void SetModalResult(int result) noexcept { modalResult_ = result; }

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetClientSize(int width, int height);
    bool StayOnTop() const noexcept { return stayOnTop_; }
    WindowState GetWindowState() const noexcept { return windowState_; }
    void SetColor(Color color);

    // A surface over the window for OnPaint and for painters that draw at any time.
    ss::Canvas& Canvas() { return *canvas_; }

    // The frame drawn in place of the system's (null: the system frame). The client size is kept.
    void SetFrame(FormFrame* frame);
    FormFrame* Frame() const noexcept { return frame_; }
    // The frame is going away with the window: no restyling.
    void ForgetFrame() noexcept { frame_ = nullptr; }
    void UpdateTopmost();

    // Enter clicks the default button (or the focused push button), Esc the cancel button.
    void SetDefaultButton(WinControl* button) noexcept { defaultButton_ = button; }
    void SetCancelButton(WinControl* button) noexcept { cancelButton_ = button; }

    Form& OwnerForm() override { return *this; }
    // Shown modally, it is a dialog to screen readers, named by its caption.
    std::optional<LONG> AccessibleRole() override;
    std::optional<std::wstring> AccessibleName() override;
    int FormDpi() const noexcept { return dpi_; }
    int NewControlId() noexcept { return nextControlId_++; }

    // A component of this form by designer name; a missing name or another class is a programming error.
    // Find takes the class the component was made as (its description row's), not a base of it.
    Component& FindComponent(std::string_view name) const { return *FindMade(name).component; }
    template <class T> T& Find(std::string_view name) const {
        const Made& made = FindMade(name);
        if (made.type != &T::Class) ThrowNotOfClass(name);
        return static_cast<T&>(*made.component);
    }
    void AddComponent(std::unique_ptr<Component> component, const ComponentClass& type);
    // Out of line: the report is written once, not in every lookup the wizard's constructor inlines.
    [[noreturn]] static void ThrowNotOfClass(std::string_view name);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool Buffered() const override { return false; }
    void PaintWindow(HDC dc, const RECT& area) override;

private:
    DWORD Style() const;
    DWORD ExStyle() const;
    RECT WindowRectFor(int clientWidth, int clientHeight) const;
    void PlaceAtScreenCentre();
    void DestroyComponents() noexcept;

    LRESULT OnCloseMessage();
    LRESULT OnGetDefId();
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    void FocusFirstControl();
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnFormCommand(WPARAM wParam, LPARAM lParam);

    int dpi_;
    unsigned borderIcons_;
    bool stayOnTop_;
    WindowState windowState_;
    FormFrame* frame_ = nullptr;
    std::unique_ptr<ss::Canvas> canvas_;
    // A component and the class it was made as.
    struct Made {
        std::unique_ptr<Component> component;
        const ComponentClass* type;
    };
    const Made& FindMade(std::string_view name) const;
    std::vector<Made> components_;
    WinControl* defaultButton_ = nullptr;
    WinControl* cancelButton_ = nullptr;
    int nextControlId_ = 100; // clear of IDOK and IDCANCEL, which the dialog manager sends on its own
    int modalResult_ = mrNone;
    bool modal_ = false;
    HWND lastFocus_ = nullptr; // given back when the form is activated again
};

} // namespace ss::ui
