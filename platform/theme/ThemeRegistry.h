#pragma once
// The process-wide list of registered theme classes, in registration order. A theme class is
// known by its display name without an instance being made.
#include <string>
#include <vector>

namespace ss::theme {

struct ThemeStyle; // the palette, metrics and drawing styles of a theme (ThemeStyle.h)

struct ThemeClass {
    const char* className;   // "TTeThemeMetalLuna"
    const char* displayName; // "MetalLuna"
    bool allowsColorAdjust;  // hue and brightness shifts apply (all but the plain base theme)
    const ThemeStyle* style;
};

// The ten registered classes: Flat, Highlight, Lines, Luna, MetalLuna, Advanced, Cool Flat,
// OfficeXP, KDE, No Theme.
const std::vector<const ThemeClass*>& RegisteredThemeClasses();

// "No Theme", the plain base theme drawn with the system's colours.
const ThemeClass& PlainThemeClass();

} // namespace ss::theme
