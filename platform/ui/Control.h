#pragma once
// Controls: components with a place inside a parent container.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layout.h"

namespace ss::ui {

class Container;
class Form;
class GraphicControl;

class Control : public Component {
public:
    // A control placed in its parent as the description says (scaled to the form's dpi).
    Control(const ComponentDesc& desc, BuildContext& context);
    // A control made by another control (a notebook's pages), with its parent and place given.
    Control(const ComponentDesc& desc, Container& parent, const RECT& bounds);
    ~Control() override;

    Container* Parent() const noexcept { return parent_; }
    virtual Form& OwnerForm();
    int Dpi();

    // In pixels, relative to the parent's client area.
    const RECT& BoundsRect() const noexcept { return bounds_; }
    int Left() const noexcept { return bounds_.left; }
    int Top() const noexcept { return bounds_.top; }
    int Width() const noexcept { return bounds_.right - bounds_.left; }
    int Height() const noexcept { return bounds_.bottom - bounds_.top; }
    void SetBounds(const RECT& bounds);

    Align GetAlign() const noexcept { return align_; }
    Anchors GetAnchors() const noexcept { return anchors_; }

    bool Visible() const noexcept { return visible_; }
    // This control if it has no window of its own, else null.
    virtual GraphicControl* AsGraphic() noexcept { return nullptr; }
    void SetVisible(bool visible);
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);

    // Own font and colour, or the parent's.
    const FontDesc& Font() const;
    void SetFont(const FontDesc& font);
    Color GetColor() const;
    void SetColor(Color color);
    bool ParentColor() const noexcept { return !color_; }

    // The parent's client area changed size: controls anchored right or bottom keep their distances.
    void ParentResized(int clientWidth, int clientHeight);

    virtual void Invalidate() = 0;

protected:
    // A control without a parent: the form.
    Control(std::string name, const FontDesc& font, Color color);

    virtual void ApplyBounds() = 0;
    virtual void ApplyVisible() = 0;
    virtual void ApplyEnabled() = 0;
    virtual void FontChanged() { Invalidate(); }

private:
    void NoteAnchorDistances();

    Container* parent_ = nullptr;
    RECT bounds_{};
    Align align_ = Align::None;
    Anchors anchors_ = Anchors::LeftTop;
    int anchorRight_ = 0, anchorBottom_ = 0; // distances kept by right and bottom anchors
    bool visible_ = true;
    bool enabled_ = true;
    std::optional<FontDesc> font_;
    std::optional<Color> color_;
};

// A control without a window of its own: its parent paints it, in creation order, over its surface.
class GraphicControl : public Control {
public:
    using Control::Control;
    // Draws into the parent's `dc`, in the parent's client coordinates.
    virtual void Paint(HDC dc) = 0;
    // The text a screen reader reads for it; none for what is only a picture or a line.
    virtual std::optional<std::string> AccessibleText() const { return std::nullopt; }
    void Invalidate() override;
    GraphicControl* AsGraphic() noexcept override { return this; }

protected:
    void ApplyBounds() override {}
    void ApplyVisible() override { Invalidate(); }
    void ApplyEnabled() override { Invalidate(); }
};

} // namespace ss::ui
