#pragma once
// Components: what a form description creates, each known by its designer name.
#include <memory>
#include <string>

namespace ss::ui {

class BuildContext;
class Component;
class Container;
class WinControl;
struct ComponentDesc;

// A component class as form descriptions name it: its class name and how to make one from a row.
struct ComponentClass {
    const char* name; // "TLabel"
    std::unique_ptr<Component> (*create)(const ComponentDesc& desc, BuildContext& context);
};

template <class T>
std::unique_ptr<Component> MakeComponent(const ComponentDesc& desc, BuildContext& context) {
    return std::make_unique<T>(desc, context);
}

class Component {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const noexcept { return name_; }

    // Called once every component of the form exists: references to other components by designer
    // name are resolved here.
    virtual void Loaded(BuildContext&) {}

    // What kind of component this is, or null. The programs are built without RTTI, for the stub's size;
    // these take dynamic_cast's place where the framework meets a component of any class.
    virtual Container* AsContainer() noexcept { return nullptr; }
    virtual WinControl* AsWinControl() noexcept { return nullptr; }

private:
    std::string name_;
};

} // namespace ss::ui
