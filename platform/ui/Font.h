#pragma once
// Fonts as the form descriptions name them, and the shared GDI fonts made from them.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/ui/Color.h"

namespace ss::ui {

struct FontDesc {
    std::string_view name = "MS Sans Serif"; // a view: a literal, or text that outlives every copy
    int height = -11; // negative: character height in pixels at 96 dpi, without the internal leading
    bool bold = false;
    Color color = clWindowText;

    bool operator==(const FontDesc&) const = default;
};

// A GDI font for `font` at `dpi`, shared and kept for the life of the process. At the design resolution a
// face the system has is used as it is, since the forms are laid out in its metrics. Elsewhere, and for a
// face the system does not have, a near one takes its place (MS Sans Serif is a bitmap font that does not
// scale: Tahoma, Microsoft Sans Serif or a condensed sans).
HFONT FontHandle(const FontDesc& font, int dpi);

// The font for drawing `text` (UTF-8) in `font`: FontHandle's, unless that is a bitmap face without a glyph
// for some character of the text (MS Sans Serif has those of one code page only); then its scalable
// stand-in at the same size, for which the system draws every alphabet through its linked fonts.
HFONT FontHandleFor(const FontDesc& font, int dpi, std::string_view text);

// The face asked of GDI for `name` away from the design resolution or when the system lacks it.
std::string ResolvedFace(const std::string& name);

} // namespace ss::ui
