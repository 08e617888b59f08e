#include "platform/theme/ThemeRegistry.h"

namespace ss::theme {

namespace {
const ThemeClass kFlat{"TTeThemeFlat", "Flat", true, nullptr};
const ThemeClass kHighlight{"TTeThemeHighlight", "Highlight", true, nullptr};
const ThemeClass kLines{"TTeThemeLines", "Lines", true, nullptr};
const ThemeClass kLuna{"TTeThemeLuna", "Luna", true, nullptr};
const ThemeClass kMetalLuna{"TTeThemeMetalLuna", "MetalLuna", true, nullptr};
const ThemeClass kAdvanced{"TTeThemeStd", "Advanced", true, nullptr};
const ThemeClass kCoolFlat{"TTeThemeCoolFlat", "Cool Flat", true, nullptr};
const ThemeClass kOfficeXP{"TTeThemeOfficeXP", "OfficeXP", true, nullptr};
const ThemeClass kKDE{"TTeThemeKDE", "KDE", true, nullptr};
const ThemeClass kNoTheme{"TTeTheme", "No Theme", false, nullptr};
} // namespace

const std::vector<const ThemeClass*>& RegisteredThemeClasses() {
    static const std::vector<const ThemeClass*> classes{&kFlat,     &kHighlight, &kLines,    &kLuna, &kMetalLuna,
                                                        &kAdvanced, &kCoolFlat,  &kOfficeXP, &kKDE,  &kNoTheme};
    return classes;
}

} // namespace ss::theme
