/*
 * Scans the registered theme classes in order and returns the first whose display name matches
 * exactly.
 */
#include "globe/UnitGlobe.h"
#include "platform/theme/ThemeRegistry.h"

namespace ss {

const theme::ThemeClass* FindThemeClass(const std::string& Name) {
    for (const theme::ThemeClass* themeClass : theme::RegisteredThemeClasses())
        if (Name == themeClass->displayName) return themeClass;
    return nullptr;
}

} // namespace ss
