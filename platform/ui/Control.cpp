/*
 * Gives each control a place in its parent. A parented control adds itself to the parent when
 * constructed and removes itself when destroyed. SetBounds invalidates the old area on the parent,
 * records the anchor distances, and then lets the subclass apply the bounds and repaint. An unset
 * font or colour comes from the parent, up the chain to the parentless form, whose constructor
 * sets both.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Container.h"
#include "platform/ui/Dpi.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormBuilder.h"

namespace ss::ui {

Control::Control(const ComponentDesc& desc, BuildContext& context)
    : Control(desc, context.ParentOf(desc), context.Scaled(desc)) {}

Control::Control(const ComponentDesc& desc, Container& parent, const RECT& bounds)
    : Component(desc.name), parent_(&parent), bounds_(bounds), align_(desc.align), anchors_(desc.anchors),
      visible_(desc.visible), font_(desc.font), color_(desc.color) {
    parent_->AddChild(*this);
    NoteAnchorDistances();
}

Control::Control(std::string name, const FontDesc& font, Color color)
    : Component(std::move(name)), font_(font), color_(color) {}

Control::~Control() {
    if (parent_) parent_->RemoveChild(*this);
}

// Asks the parent, so the answer comes from the top of the chain.
Form& Control::OwnerForm() {
    return parent_->OwnerForm();
}

int Control::Dpi() {
    return OwnerForm().FormDpi();
}

void Control::SetBounds(const RECT& bounds) {
    // Bounds are unchanged: no invalidation and no anchor update.
    if (EqualRect(&bounds, &bounds_)) return;
    if (parent_) parent_->InvalidateArea(bounds_);
    bounds_ = bounds;
    NoteAnchorDistances();
    ApplyBounds();
    Invalidate();
}

// Example: a parent client width of 400 and a right edge of 380 give anchorRight_ 20; when the
// parent widens to 500, a right-anchored control's right edge becomes 480, and without a left
// anchor its left edge moves so the width stays the same.
void Control::NoteAnchorDistances() {
    if (!parent_) return;
    anchorRight_ = parent_->ClientWidth() - bounds_.right;
    anchorBottom_ = parent_->ClientHeight() - bounds_.bottom;
}

void Control::ParentResized(int clientWidth, int clientHeight) {
    // Realign places aligned controls instead.
    if (align_ != Align::None) return;
    RECT r = bounds_;
    if (Has(anchors_, Anchors::Right)) {
        r.right = clientWidth - anchorRight_;
        if (!Has(anchors_, Anchors::Left)) r.left = r.right - Width();
    }
    if (Has(anchors_, Anchors::Bottom)) {
        r.bottom = clientHeight - anchorBottom_;
        if (!Has(anchors_, Anchors::Top)) r.top = r.bottom - Height();
    }
    SetBounds(r);
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    ApplyVisible();
    // Aligned siblings take over or give back the space.
    if (parent_ && align_ != Align::None) parent_->Realign();
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    ApplyEnabled();
}

const FontDesc& Control::Font() const {
    return font_ ? *font_ : parent_->Font();
}

void Control::SetFont(const FontDesc& font) {
    font_ = font;
    FontChanged();
}

Color Control::GetColor() const {
    return color_ ? *color_ : parent_->GetColor();
}

void Control::SetColor(Color color) {
    color_ = color;
    Invalidate();
}

void GraphicControl::Invalidate() {
    // A windowless control repaints by invalidating its own rectangle on the parent.
    if (Parent()) Parent()->InvalidateArea(BoundsRect());
}

} // namespace ss::ui
