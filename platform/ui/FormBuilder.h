#pragma once
// Builds a form's components from its description table, in table order, then lets each resolve its
// references (Loaded), orders the tab stops and lays the form out.
#include <span>

#include "platform/ui/FormDescription.h"

namespace ss::ui {

class Container;
class Component;
class Form;

// What a component's constructor may ask while the form is being built.
class BuildContext {
public:
    explicit BuildContext(Form& form) : form_(form) {}

    Form& OwnerForm() const noexcept { return form_; }
    int Dpi() const noexcept;
    int Scale(int value) const noexcept;
    // The row's rectangle at the form's dpi.
    RECT Scaled(const ComponentDesc& desc) const;
    // The container the row names (the form, a container, or a notebook's page).
    Container& ParentOf(const ComponentDesc& desc) const;
    Component& Find(const char* name) const;

private:
    Form& form_;
};

class FormBuilder {
public:
    explicit FormBuilder(Form& form) : form_(form) {}
    void Build(std::span<const ComponentDesc> components);

private:
    void OrderTabStops(std::span<const ComponentDesc> components);
    Form& form_;
};

} // namespace ss::ui
