/*
 * Ten constant theme classes, each pairing a class name and a display name with a style from
 * ss::theme::styles. RegisteredThemeClasses hands out all ten in a fixed order, with No Theme
 * last; PlainThemeClass returns that same kNoTheme object, so a caller can recognise the plain
 * theme by its address.
 */
#include "platform/theme/ThemeRegistry.h"

#include "platform/theme/Themes.h"

namespace ss::theme {

namespace {
const ThemeClass kFlat{"TTeThemeFlat", "Flat", true, &styles::kFlat};
const ThemeClass kHighlight{"TTeThemeHighlight", "Highlight", true, &styles::kHighlight};
const ThemeClass kLines{"TTeThemeLines", "Lines", true, &styles::kLines};
const ThemeClass kLuna{"TTeThemeLuna", "Luna", true, &styles::kLuna};
const ThemeClass kMetalLuna{"TTeThemeMetalLuna", "MetalLuna", true, &styles::kMetalLuna};
const ThemeClass kAdvanced{"TTeThemeStd", "Advanced", true, &styles::kAdvanced};
const ThemeClass kCoolFlat{"TTeThemeCoolFlat", "Cool Flat", true, &styles::kCoolFlat};
const ThemeClass kOfficeXP{"TTeThemeOfficeXP", "OfficeXP", true, &styles::kOfficeXP};
const ThemeClass kKDE{"TTeThemeKDE", "KDE", true, &styles::kKDE};
// The only entry with colour adjustment off: its style is made of system colours.
const ThemeClass kNoTheme{"TTeTheme", "No Theme", false, &styles::kNoTheme};
} // namespace

const std::vector<const ThemeClass*>& RegisteredThemeClasses() {
    static const std::vector<const ThemeClass*> classes{&kFlat,      &kHighlight, &kLines,    &kLuna,
                                                        &kMetalLuna, &kAdvanced,  &kCoolFlat, &kOfficeXP,
                                                        &kKDE,       &kNoTheme};
    return classes;
}

const ThemeClass& PlainThemeClass() {
    return kNoTheme;
}

} // namespace ss::theme
