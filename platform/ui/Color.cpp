/*
 * Turns a Color into the 0x00BBGGRR value that drawing takes, looking system colours up at the
 * time of the call.
 */
#include "platform/ui/Color.h"

#include <windows.h>

namespace ss::ui {

uint32_t ColorToRGB(Color color) {
    // Example: clBtnFace (0xFF00000F) asks GetSysColor(15), while RGBColor(1,2,3), which is
    // 0x030201, stays as it is.
    return IsSystemColor(color) ? GetSysColor(SystemColorIndex(color))
                                : static_cast<uint32_t>(color) & 0xFFFFFFu;
}

} // namespace ss::ui
