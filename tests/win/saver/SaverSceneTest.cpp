/*
 * Checks that saver::SaverScene paints a gradient that differs across the frame and over time,
 * with a white title that moves. Frame paints one moment onto a black 320×240 surface and flattens
 * it row by row. Distance compares two pixels by their largest channel difference. The test
 * applies it to opposite corners, to one pixel 40 seconds apart, and to neighbours along two top
 * rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "examples/saver/SaverScene.h"
#include "tests/support/PixelSurface.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// One frame of the scene, row by row, each pixel 0x00RRGGBB.
std::vector<uint32_t> Frame(saver::SaverScene& scene, double seconds) {
    ss::test::PixelSurface surface(kWidth, kHeight);
    surface.Fill(RGB(0, 0, 0)); // white would pass for the title
    scene.Paint(surface.dc(), kWidth, kHeight, seconds);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels.push_back(surface.At(x, y));
    return pixels;
}

// Takes the largest of the three 8-bit channel differences, not their sum. For example, 0x102030
// against 0x10FF30 gives 0xDF, which is 223.
int Distance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        const int from = (a >> shift) & 0xFF, to = (b >> shift) & 0xFF;
        most = std::max(most, std::abs(from - to));
    }
    return most;
}

bool IsWhite(uint32_t p) {
    // Only an exact 0xFFFFFF counts, so a blended, slightly off-white edge pixel of the title is
    // not counted.
    return p == 0xFFFFFF;
}

} // namespace

TEST(SaverScene, PaintsASmoothGradientThatChangesOverTimeWithTheTitleOnIt) {
    saver::SaverScene scene("Demo Saver");
    const auto start = Frame(scene, 0);
    const auto later = Frame(scene, 40);
    const auto at = [](const std::vector<uint32_t>& frame, int x, int y) { return frame[y * kWidth + x]; };

    EXPECT_GT(Distance(at(start, 0, 0), at(start, kWidth - 1, kHeight - 1)), 40)
        << "a gradient, not one colour";
    EXPECT_GT(Distance(at(start, 0, 0), at(later, 0, 0)), 20) << "the colours move";
    // The title starts low in the frame, so the top rows are pure gradient: no visible steps.
    for (int y : {0, 10}) {
        // Starting at 1 compares each pixel with its left neighbour. A jump above 3 in any channel
        // would show as a visible band.
        for (int x = 1; x < kWidth; ++x)
            ASSERT_LE(Distance(at(start, x - 1, y), at(start, x, y)), 3) << x << "," << y;
    }
    EXPECT_GT(std::count_if(start.begin(), start.end(), IsWhite), 100) << "the title is drawn in white";
    // Compares the row-major index of the first white pixel in each frame. The test passes only if
    // the title's top-left white pixel moved between 0 and 40 seconds.
    EXPECT_NE(std::find_if(start.begin(), start.end(), IsWhite) - start.begin(),
              std::find_if(later.begin(), later.end(), IsWhite) - later.begin())
        << "the title drifts";
}
