#pragma once
// Whether the user asked for high contrast: themed drawing then uses the system's colours.
#include <optional>

namespace ss::theme {

bool HighContrastOn();

// Replaces the system's answer (Wine keeps no high-contrast setting); nothing restores it.
void OverrideHighContrast(std::optional<bool> on);

} // namespace ss::theme
