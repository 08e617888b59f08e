#pragma once
// The styles of the ten registered themes.
#include "platform/theme/ThemeStyle.h"

namespace ss::theme::styles {

extern const ThemeStyle kFlat, kHighlight, kLines, kLuna, kMetalLuna, kAdvanced, kCoolFlat, kOfficeXP, kKDE;
// The plain base theme: the system's own colours, classic edges.
extern const ThemeStyle kNoTheme;

} // namespace ss::theme::styles
