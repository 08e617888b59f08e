#include <windows.h>

#include "globe/UnitGlobe.h"

namespace ss {

TRect FitRect(std::int32_t PictureWidth, std::int32_t PictureHeight, std::int32_t AreaWidth,
              std::int32_t AreaHeight) {
    if (PictureWidth <= 0 || PictureHeight <= 0 || AreaWidth <= 0 || AreaHeight <= 0) return {};
    std::int32_t w = PictureWidth;
    std::int32_t h = PictureHeight;
    if (PictureWidth != AreaWidth) {
        w = AreaWidth;
        h = MulDiv(PictureHeight, AreaWidth, PictureWidth); // -1 when the height overflows 32 bits
    }
    if (h < 0) {
        // Far taller than the area: fitting straight to its height gives the same proportion.
        w = MulDiv(PictureWidth, AreaHeight, PictureHeight);
        h = AreaHeight;
    } else if (h > AreaHeight) {
        w = MulDiv(w, AreaHeight, h);
        h = AreaHeight;
    }
    const std::int32_t left = (AreaWidth - w) / 2;
    const std::int32_t top = (AreaHeight - h) / 2;
    return {left, top, left + w, top + h};
}

} // namespace ss
