/*
 * Keeps the current theme style and the list of components that draw with it. Each setter stores
 * its value and calls Rethemed, which rebuilds style_ and tells every attached client. A
 * ThemeBinding attaches and detaches itself as its engine changes, and a dying engine tells the
 * remaining clients it is gone.
 */
#include "platform/theme/ThemeEngine.h"

#include <algorithm>

#include "platform/theme/HighContrast.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormBuilder.h"

namespace ss::theme {

namespace {

const ThemeClass& StoredClass(const char* displayName) {
    for (const ThemeClass* c : RegisteredThemeClasses())
        if (displayName && std::string_view(c->displayName) == displayName) return *c;
    return PlainThemeClass();
}

} // namespace

const ui::ComponentClass ThemeEngine::Class{"TTeThemeEngine", ui::MakeComponent<ThemeEngine>};

ThemeEngine::ThemeEngine(const ui::ComponentDesc& desc, ui::BuildContext&) : ThemeEngine(desc) {}

ThemeEngine::ThemeEngine(const ui::ComponentDesc& desc)
    : Component(desc.name), class_(&StoredClass(desc.theme)), colorAutoChanging_(desc.colorAutoChanging),
      deltaHue_(desc.deltaHue), deltaBrightness_(desc.deltaBrightness) {
    Rethemed();
}

ThemeEngine::~ThemeEngine() {
    // Walks a copy of the list; afterwards the clients hold no engine, so their own destructors
    // skip Detach.
    for (ThemeClient* client : std::vector<ThemeClient*>(clients_)) client->EngineGone();
}

void ThemeEngine::SetThemeClass(const ThemeClass& themeClass) {
    class_ = &themeClass;
    Rethemed();
}

void ThemeEngine::SetColorAutoChanging(bool on) {
    colorAutoChanging_ = on;
    Rethemed();
}

void ThemeEngine::SetDeltaHue(int degrees) {
    deltaHue_ = degrees;
    Rethemed();
}

void ThemeEngine::SetDeltaBrightness(int percent) {
    deltaBrightness_ = percent;
    Rethemed();
}

void ThemeEngine::SystemSettingsChanged() {
    Rethemed();
}

void ThemeEngine::Rethemed() {
    // High contrast overrides both the theme class and any shift: the plain class's style is used
    // as it is.
    if (HighContrastOn())
        style_ = *PlainThemeClass().style;
    else if (class_->allowsColorAdjust)
        style_ = ShiftedStyle(*class_->style, deltaHue_, deltaBrightness_);
    else
        style_ = *class_->style;
    for (ThemeClient* client : std::vector<ThemeClient*>(clients_)) client->ThemeChanged();
}

void ThemeEngine::Attach(ThemeClient& client) {
    // Attaching twice keeps a single entry, so each client hears each change once.
    if (std::find(clients_.begin(), clients_.end(), &client) == clients_.end()) clients_.push_back(&client);
}

void ThemeEngine::Detach(ThemeClient& client) {
    std::erase(clients_, &client);
}

ThemeBinding::~ThemeBinding() {
    if (engine_) engine_->Detach(*this);
}

void ThemeBinding::SetEngine(ThemeEngine* engine) {
    if (engine_) engine_->Detach(*this);
    engine_ = engine;
    if (engine_) engine_->Attach(*this);
    // The client is notified even when the engine is set to null, because Style() then returns the
    // plain theme.
    ThemeChanged();
}

const ThemeStyle& ThemeBinding::Style() const {
    return engine_ ? engine_->Style() : *PlainThemeClass().style;
}

void ThemeBinding::BindNamedEngine(ui::BuildContext& context) {
    if (!engineName_.empty()) SetEngine(&context.OwnerForm().Find<ThemeEngine>(engineName_));
}

void ThemeBinding::EngineGone() {
    engine_ = nullptr;
}

} // namespace ss::theme
