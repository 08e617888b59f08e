/*
 * Draws a window frame for the owning form in place of the system's, and answers the form's
 * non-client messages. The constructor registers itself with the form through SetFrame, and the
 * form then asks it for styles, insets and messages. FrameInsets decides how much of the window is
 * frame, and CaptionRect, CloseBoxRect, HitTest, painting and WM_NCCALCSIZE all work from it and
 * from the window rectangle. The active, hot, pressed and tracking flags are changed by the
 * message handlers and read by DrawFrame. Each flag change is followed by PaintFrame.
 */
#include "platform/theme/ThemeForm.h"

#include <windowsx.h>

#include "platform/system/Handles.h"
#include "platform/theme/ThemePainter.h"
#include "platform/core/Utf8Wide.h"
#include "platform/ui/Dpi.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/Gdi.h"

namespace ss::theme {

// Registers the component under its class name with a factory that builds a ThemeForm from a row
// description.
const ui::ComponentClass ThemeForm::Class{"TTeThemeForm", ui::MakeComponent<ThemeForm>};

ThemeForm::ThemeForm(const ui::ComponentDesc& desc, ui::BuildContext& context)
    : Component(desc.name), ThemeBinding(desc.engine), form_(context.OwnerForm()), icons_(desc.borderIcons),
      style_(desc.frameStyle), performance_(desc.performance), stayOnTop_(desc.stayOnTop) {
    // The frame is registered before the caption is set and the outline is shaped, so those steps
    // already see this frame.
    form_.SetFrame(this);
    if (desc.caption) SetCaption(ToWide(desc.caption));
    Reshape();
}

ThemeForm::~ThemeForm() {
    // Unregisters from the form so it does not call back into a frame that is being destroyed.
    form_.ForgetFrame();
}

int ThemeForm::Scale(int value) const {
    return ui::ScaleToDpi(value, form_.FormDpi());
}

bool ThemeForm::Maximized() const {
    return IsZoomed(form_.Handle()) != FALSE;
}

void ThemeForm::SetCaption(const std::wstring& caption) {
    caption_ = caption;
    form_.SetCaption(Utf8FromWide(caption)); // the form's own caption; WM_SETTEXT repaints the frame
}

void ThemeForm::SetStayOnTop(bool on) {
    stayOnTop_ = on;
    form_.UpdateTopmost();
}

void ThemeForm::ThemeChanged() {
    // The form's colour follows the theme's face only when the bound engine asks for automatic
    // colour changes.
    if (Engine() && Engine()->ColorAutoChanging()) form_.SetColor(Style().face);
    form_.SetFrame(this); // the caption height differs between themes; the client size stays
    Reshape();
    // RDW_FRAME is needed so the non-client area, and not only the client, is drawn again in the
    // new theme.
    RedrawWindow(form_.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

DWORD ThemeForm::FrameStyle() const {
    // Always a popup with no system caption or border, so the system draws none of the frame.
    return WS_POPUP | ((icons_ & ui::biSystemMenu) ? WS_SYSMENU : 0);
}

DWORD ThemeForm::FrameExStyle() const {
    return style_ == ui::FrameStyle::ToolWindow ? WS_EX_TOOLWINDOW : 0;
}

RECT ThemeForm::FrameInsets(bool maximized) const {
    // A maximised window has no side or bottom border, only the caption. For example, with a
    // scaled border of 4 and a caption of 22, the insets are {4, 26, 4, 4}.
    const int border = maximized ? 0 : Scale(Style().frameWidth);
    const int caption =
        Scale(style_ == ui::FrameStyle::ToolWindow ? Style().toolCaptionHeight : Style().captionHeight);
    return {border, border + caption, border, border};
}

RECT ThemeForm::WindowBounds() const {
    RECT r{};
    GetWindowRect(form_.Handle(), &r);
    // Moved to the window's own origin, so every frame rectangle is in window coordinates.
    return {0, 0, r.right - r.left, r.bottom - r.top};
}

RECT ThemeForm::CaptionRect() const {
    const RECT w = WindowBounds(), in = FrameInsets(Maximized());
    // The bar starts below the top border (border width used for both left and top) and spans
    // between the side borders.
    return {in.left, in.left, w.right - in.right, in.top};
}

RECT ThemeForm::CloseBoxRect() const {
    if (!HasCloseBox()) return {};
    const RECT c = CaptionRect();
    // The box is a square a few scaled pixels shorter than the caption, centred vertically. For
    // example, with a caption from 4 to 26 and Scale(6) of 6, the size is 16, the top is 7 and the
    // right edge sits 3 in from the caption's right.
    const int size = c.bottom - c.top - Scale(style_ == ui::FrameStyle::ToolWindow ? 4 : 6);
    const int top = c.top + (c.bottom - c.top - size) / 2;
    return {c.right - Scale(3) - size, top, c.right - Scale(3), top + size};
}

POINT ThemeForm::ToWindow(LPARAM screenPoint) const {
    RECT r{};
    GetWindowRect(form_.Handle(), &r);
    return {GET_X_LPARAM(screenPoint) - r.left, GET_Y_LPARAM(screenPoint) - r.top};
}

LRESULT ThemeForm::HitTest(LPARAM screenPoint) const {
    const POINT p = ToWindow(screenPoint);
    const RECT close = CloseBoxRect(), caption = CaptionRect(), in = FrameInsets(Maximized()),
               w = WindowBounds();
    const RECT client{in.left, in.top, w.right - in.right, w.bottom - in.bottom};
    // The close box lies inside the caption, so it must be tested first. Points on the border give
    // HTBORDER, never a sizing code, so the frame offers no resizing edges.
    if (PtInRect(&close, p)) return HTCLOSE;
    if (PtInRect(&caption, p)) return HTCAPTION;
    if (PtInRect(&client, p)) return HTCLIENT;
    return HTBORDER;
}

void ThemeForm::Reshape() {
    // Rounded top corners for the themes that have them; square (no region) when maximised.
    const RECT w = WindowBounds();
    // No region is used for a window of zero size.
    const bool square = !Style().roundCorners || Maximized() || IsRectEmpty(&w);
    const Outline outline = square ? Outline{} : Outline{w.right, w.bottom, Scale(7)};
    // outline_ starts empty, so the first call always sets a region, even a square (null) one.
    if (outline_ == outline) return;
    UniqueRegion shape;
    if (!square) {
        // CreateRoundRectRgn leaves out the right and bottom edges, hence the +1.
        shape.reset(CreateRoundRectRgn(0, 0, w.right + 1, w.bottom + 1, outline.radius, outline.radius));
        UniqueRegion lowerHalf(CreateRectRgn(0, w.bottom / 2, w.right, w.bottom));
        // Joining a plain lower half squares off the two bottom corners, leaving only the top ones
        // rounded.
        CombineRgn(shape.get(), shape.get(), lowerHalf.get(), RGN_OR);
    }
    // If the call fails, shape still owns the region and frees it, and outline_ stays as it was so
    // the next call tries again.
    if (!SetWindowRgn(form_.Handle(), shape.get(), TRUE)) return;
    shape.release(); // once set, the region belongs to the system
    outline_ = outline;
}

void ThemeForm::PaintFrame() {
    const WindowDC frame(form_.Handle(), WindowDC::Area::Whole);
    const RECT w = WindowBounds(), in = FrameInsets(Maximized());
    // The client area is clipped out so frame painting never overdraws the form's controls.
    ExcludeClipRect(frame.dc(), in.left, in.top, w.right - in.right, w.bottom - in.bottom);
    if (performance_ == ui::FramePerformance::Buffered) {
        // frameBuffer_ is reused across paints; the buffer is drawn to the window DC when it goes
        // out of scope.
        ui::BufferedPaint buffer(frame.dc(), w, frameBuffer_);
        DrawFrame(buffer.dc(), w);
    } else {
        DrawFrame(frame.dc(), w);
    }
}

void ThemeForm::DrawFrame(HDC dc, const RECT& w) {
    const ThemeStyle& s = Style();
    ui::FillSolid(dc, w, Rgb(s.frameBorder));
    if (!Maximized()) {
        // A one-pixel outline in the frame's edge colour.
        const COLORREF edge = Rgb(s.frameEdge);
        ui::FillSolid(dc, {w.left, w.top, w.right, w.top + 1}, edge);
        ui::FillSolid(dc, {w.left, w.bottom - 1, w.right, w.bottom}, edge);
        ui::FillSolid(dc, {w.left, w.top, w.left + 1, w.bottom}, edge);
        ui::FillSolid(dc, {w.right - 1, w.top, w.right, w.bottom}, edge);
    }
    RECT caption = CaptionRect();
    // Unmaximised, the bar is stretched up to just under the one-pixel edge, covering the top
    // border.
    if (!Maximized()) caption.top = 1;
    DrawCaptionBar(dc, caption, s, active_);

    const bool tool = style_ == ui::FrameStyle::ToolWindow;
    Selection font(dc, ui::FontHandleFor({.height = tool ? -10 : -11, .bold = !tool}, form_.FormDpi(),
                                         Utf8FromWide(caption_)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Rgb(active_ ? s.captionText : s.inactiveText));
    RECT text = CaptionRect();
    text.left += Scale(6);
    // The caption text stops short of the close box so the ellipsis falls before it.
    if (HasCloseBox()) text.right = CloseBoxRect().left - Scale(4);
    DrawTextW(dc, caption_.c_str(), -1, &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (HasCloseBox()) DrawCloseBox(dc, CloseBoxRect(), s, closeHot_, closePressed_, form_.FormDpi());
}

std::optional<LRESULT> ThemeForm::FrameMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE: return OnNcCalcSize(wParam, lParam);
    case WM_NCPAINT: PaintFrame(); return 0;
    case WM_NCACTIVATE:
        active_ = wParam != FALSE;
        PaintFrame();
        // Handled without the default procedure, so the system does not draw its own caption; TRUE
        // lets activation go on.
        return TRUE;
    case WM_NCHITTEST: return HitTest(lParam);
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(wParam);
    case WM_MOUSEMOVE: return OnMouseMove(lParam);
    case WM_LBUTTONUP: return OnLButtonUp();
    // Losing capture in any way ends a press on the close box; the default handling still runs.
    case WM_CAPTURECHANGED: tracking_ = closePressed_ = false; return std::nullopt;
    case WM_NCMOUSEMOVE: return OnNcMouseMove(wParam);
    case WM_NCMOUSELEAVE:
        closeHot_ = false;
        PaintFrame();
        return 0;
    case WM_SIZE: Reshape(); return std::nullopt;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
        // With an engine, the engine is told of the change; without one, the frame re-applies its
        // own style at once.
        if (Engine())
            Engine()->SystemSettingsChanged();
        else
            ThemeChanged();
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<LRESULT> ThemeForm::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
    RECT& r =
        wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
    const RECT in = FrameInsets(Maximized());
    r = {r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom};
    return 0;
}

std::optional<LRESULT> ThemeForm::OnNcLButtonDown(WPARAM wParam) {
    // Presses elsewhere, such as on the caption for dragging, go to the default handling.
    if (wParam != HTCLOSE) return std::nullopt;
    tracking_ = closePressed_ = true;
    // Capture makes the button release and later moves arrive as client messages even outside the
    // window.
    SetCapture(form_.Handle());
    PaintFrame();
    return 0;
}

std::optional<LRESULT> ThemeForm::OnMouseMove(LPARAM lParam) {
    if (!tracking_) return std::nullopt;
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Client coordinates under capture are turned into screen and then window coordinates to test
    // against the close box.
    ClientToScreen(form_.Handle(), &p);
    const RECT close = CloseBoxRect();
    const bool over = PtInRect(&close, ToWindow(MAKELPARAM(p.x, p.y))) != FALSE;
    // Repaints only when the pointer crosses the box's edge, showing the box pressed only while
    // the pointer is over it.
    if (over != closePressed_) {
        closePressed_ = over;
        PaintFrame();
    }
    return 0;
}

std::optional<LRESULT> ThemeForm::OnLButtonUp() {
    if (!tracking_) return std::nullopt;
    // Read before ReleaseCapture, whose WM_CAPTURECHANGED clears closePressed_.
    const bool close = closePressed_;
    ReleaseCapture();
    tracking_ = closePressed_ = false;
    PaintFrame();
    // Posted, so the form closes after this message has been handled; releasing outside the box
    // closes nothing.
    if (close) PostMessageW(form_.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

std::optional<LRESULT> ThemeForm::OnNcMouseMove(WPARAM wParam) {
    const bool hot = wParam == HTCLOSE;
    if (hot != closeHot_) {
        closeHot_ = hot;
        // Asks for WM_NCMOUSELEAVE, which clears the hot state when the pointer leaves the frame.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, form_.Handle(), 0};
        TrackMouseEvent(&track);
        PaintFrame();
    }
    return std::nullopt;
}

} // namespace ss::theme
