#pragma once
// TNotebook: a stack of named pages; only the active page and its controls are visible.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Container.h"

namespace ss::ui {

class NotebookPage : public Container {
public:
    NotebookPage(const ComponentDesc& desc, Container& notebook);
};

class Notebook : public Container {
public:
    static const ComponentClass Class;
    Notebook(const ComponentDesc& desc, BuildContext& context);
    ~Notebook() override;

    // The page of that name; an unknown name is a programming error.
    NotebookPage& Page(std::string_view name) const;
    const std::string& ActivePage() const;
    // Selects a page by its exact name; a name that is not a page changes nothing.
    void SetActivePage(std::string_view name);

private:
    std::vector<std::unique_ptr<NotebookPage>> pages_;
    size_t active_ = 0;
};

} // namespace ss::ui
