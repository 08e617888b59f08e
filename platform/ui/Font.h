#pragma once
// Fonts as the form descriptions name them, and the shared GDI fonts made from them.
#include <windows.h>

#include <string>

#include "platform/ui/Color.h"

namespace ss::ui {

struct FontDesc {
    std::string name = "MS Sans Serif";
    int height = -11; // negative: character height in pixels at 96 dpi, without the internal leading
    bool bold = false;
    Color color = clWindowText;

    bool operator==(const FontDesc&) const = default;
};

// A GDI font for `font` at `dpi`, shared and kept for the life of the process. A face the system does not
// have is replaced by a near one it has (MS Sans Serif is a bitmap font that does not scale: Tahoma,
// Microsoft Sans Serif or a condensed sans take its place).
HFONT FontHandle(const FontDesc& font, int dpi);

// The face actually asked of GDI for `name`.
std::string ResolvedFace(const std::string& name);

} // namespace ss::ui
