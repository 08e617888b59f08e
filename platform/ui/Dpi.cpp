/*
 * Reads the screen's dpi once per process and scales 96-dpi design values: 11 at 144 dpi gives 17.
 */
#include "platform/ui/Dpi.h"

#include <windows.h>

#include "platform/system/Handles.h"

namespace ss::ui {

int ScreenDpi() {
    static const int dpi = [] {
        WindowDC screen(nullptr);
        return GetDeviceCaps(screen.dc(), LOGPIXELSY);
    }();
    return dpi;
}

int ScaleToDpi(int value, int dpi) {
    return dpi == kDesignDpi ? value : MulDiv(value, dpi, kDesignDpi);
}

} // namespace ss::ui
