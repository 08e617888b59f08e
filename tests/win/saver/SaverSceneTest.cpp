#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "examples/saver/SaverScene.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// One frame of the scene, painted into a 32-bit top-down DIB so that its pixels can be read.
std::vector<RGBQUAD> Frame(saver::SaverScene& scene, double seconds) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    saver::GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    saver::MemoryDc dc(CreateCompatibleDC(nullptr));
    EXPECT_TRUE(bitmap && dc);
    {
        saver::SelectGuard select(dc.get(), bitmap.get());
        scene.Paint(dc.get(), kWidth, kHeight, seconds);
        GdiFlush();
    }
    const auto* pixels = static_cast<const RGBQUAD*>(bits);
    return std::vector<RGBQUAD>(pixels, pixels + kWidth * kHeight);
}

int Distance(RGBQUAD a, RGBQUAD b) {
    return std::max(
        {std::abs(a.rgbRed - b.rgbRed), std::abs(a.rgbGreen - b.rgbGreen), std::abs(a.rgbBlue - b.rgbBlue)});
}

bool IsWhite(RGBQUAD p) {
    return p.rgbRed == 255 && p.rgbGreen == 255 && p.rgbBlue == 255;
}

} // namespace

TEST(SaverScene, PaintsASmoothGradientThatChangesOverTimeWithTheTitleOnIt) {
    saver::SaverScene scene("Demo Saver");
    const auto start = Frame(scene, 0);
    const auto later = Frame(scene, 40);
    const auto at = [](const std::vector<RGBQUAD>& frame, int x, int y) { return frame[y * kWidth + x]; };

    EXPECT_GT(Distance(at(start, 0, 0), at(start, kWidth - 1, kHeight - 1)), 40)
        << "a gradient, not one colour";
    EXPECT_GT(Distance(at(start, 0, 0), at(later, 0, 0)), 20) << "the colours move";
    // The title starts low in the frame, so the top rows are pure gradient: no visible steps.
    for (int y : {0, 10}) {
        for (int x = 1; x < kWidth; ++x)
            ASSERT_LE(Distance(at(start, x - 1, y), at(start, x, y)), 3) << x << "," << y;
    }
    EXPECT_GT(std::count_if(start.begin(), start.end(), IsWhite), 100) << "the title is drawn in white";
    EXPECT_NE(std::find_if(start.begin(), start.end(), IsWhite) - start.begin(),
              std::find_if(later.begin(), later.end(), IsWhite) - later.begin())
        << "the title drifts";
}
