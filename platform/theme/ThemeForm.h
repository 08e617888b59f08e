#pragma once
// TTeThemeForm: the form's frame drawn by us in the theme: a border, a caption bar with the caption
// (set as a wide string, passed on to the form's own caption) and, with the system menu or close icon, a
// close box. Standard or tool-window style; dragging by the caption; its own stay-on-top flag.
#include <optional>
#include <string>

#include "platform/theme/ThemeEngine.h"
#include "platform/ui/Component.h"
#include "platform/ui/FormDescription.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/Gdi.h"

namespace ss::ui {
class Form;
}

namespace ss::theme {

class ThemeForm : public ui::Component, public ui::FormFrame, public ThemeBinding {
public:
    static const ui::ComponentClass Class;
    ThemeForm(const ui::ComponentDesc& desc, ui::BuildContext& context);
    ~ThemeForm() override;

    const std::wstring& Caption() const noexcept { return caption_; }
    void SetCaption(const std::wstring& caption);
    bool StayOnTop() const noexcept { return stayOnTop_; }
    void SetStayOnTop(bool on);
    bool HasCloseBox() const noexcept { return (icons_ & (ui::biClose | ui::biSystemMenu)) != 0; }

    void Loaded(ui::BuildContext& context) override { BindNamedEngine(context); }
    void ThemeChanged() override;

    DWORD FrameStyle() const override;
    DWORD FrameExStyle() const override;
    RECT FrameInsets(bool maximized) const override;
    bool FrameStayOnTop() const override { return stayOnTop_; }
    std::optional<LRESULT> FrameMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // In window coordinates.
    RECT CaptionRect() const;
    RECT CloseBoxRect() const;

private:
    int Scale(int value) const;
    bool Maximized() const;
    RECT WindowBounds() const;
    POINT ToWindow(LPARAM screenPoint) const;
    LRESULT HitTest(LPARAM screenPoint) const;
    void PaintFrame();
    void DrawFrame(HDC dc, const RECT& window);
    void Reshape();

    std::optional<LRESULT> OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnNcLButtonDown(WPARAM wParam);
    std::optional<LRESULT> OnMouseMove(LPARAM lParam);
    std::optional<LRESULT> OnLButtonUp();
    std::optional<LRESULT> OnNcMouseMove(WPARAM wParam);

    ui::Form& form_;
    unsigned icons_;
    ui::FrameStyle style_;
    ui::FramePerformance performance_;
    ui::PaintBuffer frameBuffer_; // kept: the frame repaints on every activation and caption change
    // The outline last given to the window (all zero: none, square). Giving the same one again would
    // repaint the frame and the border of every control for nothing, as on the first showing's WM_SIZE.
    struct Outline {
        int width = 0, height = 0, radius = 0;
        bool operator==(const Outline&) const = default;
    };
    std::optional<Outline> outline_;
    bool stayOnTop_;
    std::wstring caption_;
    bool active_ = false;
    bool closeHot_ = false;
    bool closePressed_ = false;
    bool tracking_ = false;
};

} // namespace ss::theme
