/*
 * Checks that ss::FindThemeClass maps a theme's display name to its class only on an exact match.
 * Letter case, leading or trailing blanks, and a missing inner blank all prevent a match, and so
 * does a NUL inside the name. The empty name finds nothing. "No Theme" maps to the base class
 * TTeTheme.
 */
#include <gtest/gtest.h>

#include "globe/UnitGlobe.h"
#include "platform/theme/ThemeRegistry.h"

namespace {

TEST(FindThemeClass, MatchesDisplayNamesExactly) {
    // The last case is six characters with an embedded NUL. It must not match "Flat", so the
    // lookup has to compare the whole std::string and not stop at the NUL.
    const std::pair<std::string, const char*> cases[] = {{"MetalLuna", "TTeThemeMetalLuna"},
                                                         {"metalluna", nullptr},
                                                         {"METALLUNA", nullptr},
                                                         {"Cool Flat", "TTeThemeCoolFlat"},
                                                         {"CoolFlat", nullptr},
                                                         {"", nullptr},
                                                         {"No Theme", "TTeTheme"},
                                                         {"Flat", "TTeThemeFlat"},
                                                         {"Flat ", nullptr},
                                                         {" Flat", nullptr},
                                                         {std::string("Flat\0x", 6), nullptr}};
    for (const auto& [name, className] : cases) {
        const ss::theme::ThemeClass* found = ss::FindThemeClass(name);
        if (className) {
            // ASSERT ends the test here, before found is dereferenced on the next line.
            ASSERT_NE(found, nullptr) << name;
            EXPECT_STREQ(found->className, className) << name;
        } else {
            EXPECT_EQ(found, nullptr) << name;
        }
    }
}

} // namespace
