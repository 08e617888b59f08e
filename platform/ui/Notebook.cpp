/*
 * A notebook holds one child page window per name in its row's item list. Each page is a container
 * that fills the notebook, and only the first starts visible. The builder parents rows to a page
 * through Page. SetActivePage swaps which page is visible, and active_ holds the index of the
 * visible page.
 */
#include "platform/ui/Notebook.h"

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/ui/FormDescription.h"

namespace ss::ui {

const ComponentClass Notebook::Class{"TNotebook", MakeComponent<Notebook>};

NotebookPage::NotebookPage(const ComponentDesc& desc, Container& notebook)
    : Container(desc, notebook, RECT{0, 0, notebook.Width(), notebook.Height()}) {
    CreateHandle("TPage", 0, WS_EX_CONTROLPARENT, ChildStyle() | WS_CLIPCHILDREN, "", BoundsRect(),
                 notebook.Handle(), 0);
}

Notebook::Notebook(const ComponentDesc& desc, BuildContext& context) : Container(desc, context) {
    CreateHandle("TNotebook", 0, WS_EX_CONTROLPARENT, ChildStyle() | WS_CLIPCHILDREN, "", BoundsRect(),
                 ParentHandle(), NewControlId());
    for (const char* name : desc.items) {
        // Page rows have no class, so they are never registered as form components; only the first
        // page is visible, since pages_ is still empty when it is made.
        const ComponentDesc page{
            .name = name, .type = nullptr, .align = Align::Client, .visible = pages_.empty()};
        pages_.push_back(std::make_unique<NotebookPage>(page, *this));
    }
}

Notebook::~Notebook() {
    while (!pages_.empty()) pages_.pop_back();
}

NotebookPage& Notebook::Page(std::string_view name) const {
    for (const auto& page : pages_)
        if (page->Name() == name) return *page;
    // The message names both the notebook and the missing page.
    throw Exception(FormatStr("Notebook %s has no page %s", {Name(), name}));
}

const std::string& Notebook::ActivePage() const {
    // With no pages, at() throws instead of reading past the end.
    return pages_.at(active_)->Name();
}

void Notebook::SetActivePage(std::string_view name) {
    for (size_t i = 0; i < pages_.size(); ++i) {
        // The page already active is left alone; a name that matches no page ends the loop with
        // nothing changed.
        if (pages_[i]->Name() != name || i == active_) continue;
        // Show the new page before hiding the old one, so nothing of the parent shows through between.
        pages_[i]->SetVisible(true);
        pages_[active_]->SetVisible(false);
        active_ = i;
        return;
    }
}

} // namespace ss::ui
