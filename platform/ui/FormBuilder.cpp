/*
 * Builds a form from its description rows in fixed passes. Every component is created and
 * registered with the form first, and only then does each get Loaded, so it can look up any row by
 * name wherever that row sits in the table. The windowed controls are then stacked in tab order,
 * and the layout runs, the form first and then each container. BuildContext is what constructors
 * get: dpi scaling, plus name and parent lookup through the form.
 */
#include "platform/ui/FormBuilder.h"

#include <vector>

#include "platform/core/ShortSort.h"
#include "platform/ui/Dpi.h"
#include "platform/ui/Form.h"
#include "platform/ui/Notebook.h"

namespace ss::ui {

int BuildContext::Dpi() const noexcept {
    return form_.FormDpi();
}

int BuildContext::Scale(int value) const noexcept {
    return ScaleToDpi(value, Dpi());
}

RECT BuildContext::Scaled(const ComponentDesc& desc) const {
    // The right edge is the scaled left plus the scaled width, so the width is scaled on its own
    // rather than taken from two scaled edges.
    const int left = Scale(desc.left), top = Scale(desc.top);
    return {left, top, left + Scale(desc.width), top + Scale(desc.height)};
}

Container& BuildContext::ParentOf(const ComponentDesc& desc) const {
    // A parent is looked up while its child is being built, so a parent's row must come before its
    // children's rows.
    if (!desc.parent) return form_;
    // A page name needs a Notebook parent; Find<Notebook> throws for any other class.
    if (desc.page) return form_.Find<Notebook>(desc.parent).Page(desc.page);
    if (Container* parent = form_.FindComponent(desc.parent).AsContainer()) return *parent;
    Form::ThrowNotOfClass(desc.parent);
}

Component& BuildContext::Find(const char* name) const {
    return form_.FindComponent(name);
}

void FormBuilder::Build(std::span<const ComponentDesc> components) {
    BuildContext context(form_);
    for (const ComponentDesc& desc : components)
        form_.AddComponent(desc.type->create(desc, context), *desc.type);
    // Runs only after every row exists, so references to later rows resolve.
    for (const ComponentDesc& desc : components) context.Find(desc.name).Loaded(context);
    OrderTabStops(components);
    // The form is laid out before the containers, so each container arranges its children within
    // the size the form gave it.
    form_.Realign();
    for (const ComponentDesc& desc : components)
        if (Container* container = context.Find(desc.name).AsContainer()) container->Realign();
}

void FormBuilder::OrderTabStops(std::span<const ComponentDesc> components) {
    // The dialog manager walks siblings in z-order: put each parent's windows in tab order.
    std::vector<const ComponentDesc*> rows;
    for (const ComponentDesc& desc : components) rows.push_back(&desc);
    StableSortShort(rows, [](const ComponentDesc* a, const ComponentDesc* b) {
        // As unsigned, -1 becomes the largest value, so unordered rows sort last; the stable sort
        // keeps them in table order. For example, tab orders {1, -1, 0} come out as 0, 1, -1.
        const unsigned x = static_cast<unsigned>(a->tabOrder), y = static_cast<unsigned>(b->tabOrder);
        return x < y; // -1 sorts last, keeping creation order
    });
    // Each window is sent to the bottom after the previous one, so its siblings end up in sorted
    // order; graphic controls have no window and are skipped.
    for (const ComponentDesc* desc : rows)
        if (WinControl* control = form_.FindComponent(desc->name).AsWinControl())
            SetWindowPos(control->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace ss::ui
