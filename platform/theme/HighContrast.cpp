/*
 * Answers from the system's accessibility setting, unless OverrideHighContrast stored an answer,
 * which wins until it is cleared with nullopt.
 */
#include "platform/theme/HighContrast.h"

#include <windows.h>

namespace ss::theme {

namespace {
std::optional<bool> overridden;
}

bool HighContrastOn() {
    if (overridden) return *overridden;
    HIGHCONTRASTW hc{sizeof(hc)};
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0) &&
           (hc.dwFlags & HCF_HIGHCONTRASTON);
}

void OverrideHighContrast(std::optional<bool> on) {
    overridden = on;
}

} // namespace ss::theme
