#pragma once
// Labels are painted by their parent and have no window to read: what one shows is checked by its pixels,
// against the text drawn plainly, with no "&" taken for an accelerator mark.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "tests/support/PixelSurface.h"

namespace ss::test {

inline testing::AssertionResult PaintsAsWritten(ui::Label& label, const std::string& text) {
    const RECT bounds = label.BoundsRect();
    PixelSurface painted(bounds.right, bounds.bottom), expected(bounds.right, bounds.bottom);
    painted.Fill(ui::ColorToRGB(label.GetColor()));
    expected.Fill(ui::ColorToRGB(label.GetColor()));
    label.Paint(painted.dc());

    const UINT align = label.Alignment() == ui::TextAlignment::Right    ? DT_RIGHT
                       : label.Alignment() == ui::TextAlignment::Center ? DT_CENTER
                                                                        : DT_LEFT;
    Selection font(expected.dc(), ui::FontHandleFor(label.Font(), label.Dpi(), text));
    SetBkMode(expected.dc(), TRANSPARENT);
    SetTextColor(expected.dc(), ui::ColorToRGB(label.Font().color));
    RECT r = bounds;
    DrawTextW(expected.dc(), ToWide(text).c_str(), -1, &r,
              align | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX);

    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x)
            if (painted.At(x, y) != expected.At(x, y))
                return testing::AssertionFailure()
                       << "'" << label.Caption() << "' is not painted as '" << text
                       << "': first difference at (" << x << ", " << y << ")";
    return testing::AssertionSuccess();
}

} // namespace ss::test
