/*
 * Creates and runs a top-level form window. The constructor scales the designed size and position
 * to the screen dpi, creates the window, builds the components it then owns, and destroys them
 * again if building throws. An optional FormFrame supplies the styles and insets and sees each
 * message first. ShowModal disables the thread's other windows and pumps messages until
 * modalResult_ changes or the application ends. The dialog manager's Enter and Esc requests are
 * routed to the default button or the focused control and to the cancel button.
 */
#include "platform/ui/Form.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Dpi.h"
#include "platform/ui/FormBuilder.h"
#include "platform/core/Utf8Wide.h"
#include "platform/ui/FormFrame.h"

namespace ss::ui {

namespace {

// The thread's other visible, enabled top-level windows, disabled while a modal form runs.
class OtherWindowsDisabled {
public:
    // Only the windows collected here are re-enabled later, so windows that were already disabled
    // stay disabled afterwards.
    explicit OtherWindowsDisabled(HWND modal) : modal_(modal) {
        EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(this));
        for (HWND w : windows_) EnableWindow(w, FALSE);
    }
    ~OtherWindowsDisabled() {
        for (HWND w : windows_) EnableWindow(w, TRUE);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK Collect(HWND w, LPARAM self) {
        auto* me = reinterpret_cast<OtherWindowsDisabled*>(self);
        // Skips the modal form itself and any hidden or already disabled window; returning TRUE
        // continues the enumeration.
        if (w != me->modal_ && IsWindowVisible(w) && IsWindowEnabled(w)) me->windows_.push_back(w);
        return TRUE;
    }
    HWND modal_;
    std::vector<HWND> windows_;
};

} // namespace

Form::Form(const FormDesc& desc)
    : Container(desc.name, desc.font, desc.color), dpi_(ScreenDpi()), borderIcons_(desc.borderIcons),
      stayOnTop_(desc.stayOnTop), windowState_(desc.windowState) {
    // Example: at 120 dpi a designed client width of 400 becomes 500; the window rectangle is
    // built around that client size and shifted so its top-left corner lands on the scaled left
    // and top.
    RECT r = WindowRectFor(ScaleToDpi(desc.clientWidth, dpi_), ScaleToDpi(desc.clientHeight, dpi_));
    OffsetRect(&r, ScaleToDpi(desc.left, dpi_) - r.left, ScaleToDpi(desc.top, dpi_) - r.top);
    Application* app = Application::Current();
    // Owned by the application window: it carries the task-bar button, the forms none of their own.
    CreateHandle("TForm", CS_OWNDC | CS_DBLCLKS, ExStyle(), Style(), desc.caption, r,
                 app ? app->Handle() : nullptr, 0);
    canvas_ = std::make_unique<ss::Canvas>(GetDC(Handle())); // CS_OWNDC: the window's own DC, never released
    try {
        FormBuilder(*this).Build(desc.components);
    } catch (...) {
        DestroyComponents(); // no destructor runs for a form that was never made
        throw;
    }
    if (desc.position == FormPosition::ScreenCenter) PlaceAtScreenCentre();
}

Form::~Form() {
    DestroyComponents();
    DestroyHandle();
}

void Form::DestroyComponents() noexcept {
    // Later components may refer to earlier ones: destroy in reverse creation order.
    while (!components_.empty()) components_.pop_back();
    // With frame_ null, messages that arrive while the window is being destroyed take the standard
    // path instead of reaching the frame.
    frame_ = nullptr;
}

void Form::AddComponent(std::unique_ptr<Component> component, const ComponentClass& type) {
    components_.push_back({std::move(component), &type});
}

const Form::Made& Form::FindMade(std::string_view name) const {
    // Linear search where the first match wins, so a later component with the same name is never
    // found.
    for (const Made& made : components_)
        if (made.component->Name() == name) return made;
    throw Exception(FormatStr("Component %s not found", {name}));
}

void Form::ThrowNotOfClass(std::string_view name) {
    throw Exception(FormatStr("Component %s is not of the expected class", {name}));
}

DWORD Form::Style() const {
    // WS_CLIPCHILDREN is present in both branches, so painting the form's surface does not draw
    // over its child windows.
    if (frame_) return frame_->FrameStyle() | WS_CLIPCHILDREN;
    return WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | ((borderIcons_ & biSystemMenu) ? WS_SYSMENU : 0) |
           ((borderIcons_ & biMinimize) ? WS_MINIMIZEBOX : 0) |
           ((borderIcons_ & biMaximize) ? WS_MAXIMIZEBOX : 0);
}

DWORD Form::ExStyle() const {
    // WS_EX_CONTROLPARENT lets dialog keyboard navigation go into child containers.
    return WS_EX_CONTROLPARENT | (frame_ ? frame_->FrameExStyle() : 0);
}

RECT Form::WindowRectFor(int clientWidth, int clientHeight) const {
    RECT r{0, 0, clientWidth, clientHeight};
    if (frame_) {
        // With a frame, the window extends past the client area by the frame's insets, and the
        // insets used differ when the window is actually maximized; without one, the system
        // computes the border from the current styles.
        const RECT in = frame_->FrameInsets(windowState_ == WindowState::Maximized && IsZoomed(Handle()));
        r = {-in.left, -in.top, clientWidth + in.right, clientHeight + in.bottom};
    } else {
        AdjustWindowRectEx(&r, Style(), FALSE, ExStyle());
    }
    return r;
}

void Form::SetClientSize(int width, int height) {
    const RECT r = WindowRectFor(width, height);
    SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetFrame(FormFrame* frame) {
    // Read before the styles change, so the client area keeps its size under the new frame.
    const int width = ClientWidth(), height = ClientHeight();
    frame_ = frame;
    // Keeps only the current visibility bit and replaces every other style bit; SWP_FRAMECHANGED
    // below makes the system recompute the non-client area.
    SetWindowLongPtrW(Handle(), GWL_STYLE, (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VISIBLE) | Style());
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ExStyle());
    const RECT r = WindowRectFor(width, height);
    SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The frame can ask to stay on top, so the topmost state is re-evaluated.
    UpdateTopmost();
}

void Form::UpdateTopmost() {
    const bool topmost = stayOnTop_ || (frame_ && frame_->FrameStayOnTop());
    SetWindowPos(Handle(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::PlaceAtScreenCentre() {
    RECT r{};
    GetWindowRect(Handle(), &r);
    // Centres on the primary screen's full size, halving with integer division.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
    SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string Form::Caption() const {
    return WindowText(Handle());
}

void Form::SetCaption(const std::string& caption) {
    SetWindowTextW(Handle(), ToWide(caption).c_str());
}

void Form::SetColor(Color color) {
    Control::SetColor(color);
    Invalidate();
}

void Form::DoCreate() {
    try {
        // An exception from the handler goes to the application's handler instead of propagating.
        if (OnCreate) OnCreate();
    } catch (...) {
        Application::HandleException();
    }
}

void Form::Show() {
    // A form that is already showing is only raised; OnShow does not run again.
    if (Showing()) {
        BringWindowToTop(Handle());
        return;
    }
    try {
        // OnShow runs before the window becomes visible, and an exception from it does not stop
        // the form from showing.
        if (OnShow) OnShow();
    } catch (...) {
        Application::HandleException();
    }
    const int how = windowState_ == WindowState::Maximized   ? SW_SHOWMAXIMIZED
                    : windowState_ == WindowState::Minimized ? SW_SHOWMINIMIZED
                                                             : SW_SHOWNORMAL;
    ShowWindow(Handle(), how);
    UpdateTopmost();
    FocusFirstControl();
}

void Form::FocusFirstControl() {
    // A child that already has the focus keeps it; otherwise the focus goes to the visible default
    // button or to the first tab stop.
    if (IsChild(Handle(), GetFocus())) return;
    WinControl* first = defaultButton_;
    HWND target = first && IsWindowVisible(first->Handle()) ? first->Handle()
                                                            : GetNextDlgTabItem(Handle(), nullptr, FALSE);
    if (target) ::SetFocus(target);
}

void Form::Hide() {
    ShowWindow(Handle(), SW_HIDE);
}

void Form::Close() {
    // While modal, closing only sets the cancel result; ShowModal's loop then ends and hides the
    // form.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(action);
    Application* app = Application::Current();
    if (action == CloseAction::None) return;
    // For the main form, any action other than None hides it and ends the application, whatever
    // OnClose chose.
    if (app && app->MainForm() == this) {
        Hide();
        app->Terminate();
        return;
    }
    switch (action) {
    case CloseAction::Hide: Hide(); break;
    case CloseAction::Minimize: ShowWindow(Handle(), SW_MINIMIZE); break;
    case CloseAction::Free:
        Hide();
        // Hidden first; the application then releases the form.
        if (app) app->Release(*this);
        break;
    case CloseAction::None: break;
    }
}

int Form::ShowModal() {
    Application& app = Application::Instance();
    modalResult_ = mrNone;
    {
        OtherWindowsDisabled others(Handle());
        modal_ = true;
        Show();
        SetForegroundWindow(Handle());
        while (modalResult_ == mrNone && !app.Terminated()) app.HandleMessage();
        modal_ = false;
    }
    // Hidden only after the others are enabled again, so that activation returns to one of them.
    Hide();
    return modalResult_;
}

void Form::PaintWindow(HDC dc, const RECT& area) {
    PaintBackground(dc, area);
    // The OnPaint handler draws after the background and before the windowless children, so labels
    // and similar controls appear on top of its drawing.
    if (OnPaint) OnPaint();
    PaintGraphicChildren(dc, area);
}

std::optional<LONG> Form::AccessibleRole() {
    // Only a modal form reports the dialog role and its caption as the name; otherwise nullopt is
    // returned.
    if (!modal_) return std::nullopt;
    return ROLE_SYSTEM_DIALOG;
}

std::optional<std::wstring> Form::AccessibleName() {
    if (!modal_) return std::nullopt;
    return ToWide(Caption());
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (frame_)
        if (const auto handled = frame_->FrameMessage(message, wParam, lParam)) return *handled;
    switch (message) {
    case WM_CLOSE: return OnCloseMessage();
    case DM_GETDEFID: return OnGetDefId();
    case WM_COMMAND: return OnFormCommand(wParam, lParam);
    case WM_SETTEXT: return OnSetText(wParam, lParam);
    case WM_ACTIVATE: return OnActivate(wParam, lParam);
    default: return Container::HandleMessage(message, wParam, lParam);
    }
}

LRESULT Form::OnCloseMessage() {
    Close();
    return 0;
}

LRESULT Form::OnActivate(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        // On deactivation, remembers which child had the focus.
        if (IsChild(Handle(), GetFocus())) lastFocus_ = GetFocus();
        return 0;
    }
    // On activation, restores that child only if it still exists inside this form; returning 0
    // keeps default handling from moving the focus elsewhere.
    if (lastFocus_ && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_))
        ::SetFocus(lastFocus_);
    else
        return Container::HandleMessage(WM_ACTIVATE, wParam, lParam);
    return 0;
}

LRESULT Form::OnSetText(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Container::HandleMessage(WM_SETTEXT, wParam, lParam);
    // A frame draws the caption itself, so the non-client area is redrawn after the text changes.
    if (frame_) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return result;
}

LRESULT Form::OnGetDefId() {
    WinControl* focused = WinControlOf(GetFocus());
    // A focused control that takes Return becomes the default for Enter; otherwise the default
    // button is used.
    WinControl* target =
        focused && focused->TakesReturn() && IsChild(Handle(), focused->Handle()) ? focused : defaultButton_;
    // A hidden, disabled or missing target reports no default; otherwise the result packs the
    // control id with DC_HASDEFID, as the dialog manager expects.
    if (!target || !IsWindowVisible(target->Handle()) || !IsWindowEnabled(target->Handle())) return 0;
    return MAKELRESULT(GetDlgCtrlID(target->Handle()), DC_HASDEFID);
}

LRESULT Form::OnFormCommand(WPARAM wParam, LPARAM lParam) {
    // Esc in the dialog manager: IDCANCEL without a control of that id.
    if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
        // BM_CLICK makes the cancel button run its own click handling; a hidden or disabled cancel
        // button leaves Esc doing nothing.
        if (cancelButton_ && IsWindowVisible(cancelButton_->Handle()) &&
            IsWindowEnabled(cancelButton_->Handle()))
            SendMessageW(cancelButton_->Handle(), BM_CLICK, 0, 0);
        return 0;
    }
    return Container::HandleMessage(WM_COMMAND, wParam, lParam);
}

} // namespace ss::ui
