#pragma once
// TTeThemeEngine: the current theme of the windows bound to it. Switching the theme class makes a new
// theme, applies the hue and then the brightness shift when the class allows it, and re-themes every
// bound control and frame; with ColorAutoChanging the bound forms take the theme's face colour.
#include <vector>

#include "platform/theme/ThemeRegistry.h"
#include "platform/theme/ThemeStyle.h"
#include "platform/ui/Component.h"

namespace ss::theme {

class ThemeClient {
public:
    virtual void ThemeChanged() = 0;
    virtual void EngineGone() = 0;

protected:
    ~ThemeClient() = default;
};

class ThemeEngine : public ui::Component {
public:
    static const ui::ComponentClass Class;
    ThemeEngine(const ui::ComponentDesc& desc, ui::BuildContext& context);
    // The engine of a form's row, without the form: for a message before any window is made.
    explicit ThemeEngine(const ui::ComponentDesc& desc);
    ~ThemeEngine() override;

    const ThemeClass& CurrentThemeClass() const noexcept { return *class_; }
    void SetThemeClass(const ThemeClass& themeClass);

    bool ColorAutoChanging() const noexcept { return colorAutoChanging_; }
    void SetColorAutoChanging(bool on);
    int DeltaHue() const noexcept { return deltaHue_; }
    void SetDeltaHue(int degrees);
    int DeltaBrightness() const noexcept { return deltaBrightness_; }
    void SetDeltaBrightness(int percent);

    // The style to draw with: the shifted theme, or the system's colours in high contrast.
    const ThemeStyle& Style() const noexcept { return style_; }

    void Attach(ThemeClient& client);
    void Detach(ThemeClient& client);
    // The system's colours or its high-contrast setting changed.
    void SystemSettingsChanged();

private:
    void Rethemed();

    const ThemeClass* class_;
    bool colorAutoChanging_;
    int deltaHue_;
    int deltaBrightness_;
    ThemeStyle style_;
    std::vector<ThemeClient*> clients_;
};

// A themed component's link to its engine (named in the form description, or set by code).
class ThemeBinding : public ThemeClient {
public:
    explicit ThemeBinding(const char* engineName) : engineName_(engineName ? engineName : "") {}
    ~ThemeBinding();
    ThemeBinding(const ThemeBinding&) = delete;
    ThemeBinding& operator=(const ThemeBinding&) = delete;

    ThemeEngine* Engine() const noexcept { return engine_; }
    void SetEngine(ThemeEngine* engine);
    // The engine's style; the plain theme without an engine.
    const ThemeStyle& Style() const;

protected:
    void BindNamedEngine(ui::BuildContext& context);
    void EngineGone() override;

private:
    std::string engineName_;
    ThemeEngine* engine_ = nullptr;
};

} // namespace ss::theme
