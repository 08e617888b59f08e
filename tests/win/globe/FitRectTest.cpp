/*
 * Table-driven tests of FitRect. The picture is scaled up or down to fit the area with its aspect
 * ratio kept and centred along the spare axis. For 1600x900 into 800x600, the width gives 800x450
 * and the top (600 - 450) / 2 = 75. For 600x1200, the height gives 300x600 and the left edge 250.
 * PrintTo names each case by its sizes in gtest's output.
 */
#include <gtest/gtest.h>

#include "globe/UnitGlobe.h"

namespace {

struct FitCase {
    std::int32_t pictureWidth, pictureHeight, areaWidth, areaHeight;
    ss::TRect expected;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.pictureWidth << "x" << c.pictureHeight << " into " << c.areaWidth << "x" << c.areaHeight;
}

class FitRectTable : public testing::TestWithParam<FitCase> {};

TEST_P(FitRectTable, GivesTheExpectedRectangle) {
    const FitCase& c = GetParam();
    const ss::TRect r = ss::FitRect(c.pictureWidth, c.pictureHeight, c.areaWidth, c.areaHeight);
    EXPECT_EQ(r, c.expected) << "got (" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom
                             << ")";
}

// For 800x600 into 801x600 the single spare column halves down to left 0. For 100x100 into 101x50
// the picture becomes 50x50 at left (101 - 50) / 2 = 25.
INSTANTIATE_TEST_SUITE_P(WorkedResults, FitRectTable,
                         testing::Values(FitCase{800, 600, 800, 600, {0, 0, 800, 600}},
                                         FitCase{400, 300, 800, 600, {0, 0, 800, 600}},
                                         FitCase{1600, 900, 800, 600, {0, 75, 800, 525}},
                                         FitCase{600, 1200, 800, 600, {250, 0, 550, 600}},
                                         FitCase{1024, 768, 1024, 600, {112, 0, 912, 600}},
                                         FitCase{640, 480, 1280, 1024, {0, 32, 1280, 992}},
                                         FitCase{800, 600, 801, 600, {0, 0, 800, 600}},
                                         FitCase{100, 100, 101, 50, {25, 0, 75, 50}}));

// Sizes the only caller never passes: nothing to draw, and no inverted rectangle.
INSTANTIATE_TEST_SUITE_P(EmptySizes, FitRectTable,
                         testing::Values(FitCase{0, 600, 800, 600, {0, 0, 0, 0}},
                                         FitCase{800, 0, 800, 600, {0, 0, 0, 0}},
                                         FitCase{800, 600, 0, 600, {0, 0, 0, 0}},
                                         FitCase{800, 600, 800, -1, {0, 0, 0, 0}}));

// A picture so tall that scaling it to the area's width overflows 32 bits still fits by its height.
INSTANTIATE_TEST_SUITE_P(HugeRatio, FitRectTable,
                         testing::Values(FitCase{1, 2000000, 1920, 1080, {960, 0, 960, 1080}},
                                         FitCase{1, 100000, 100000, 100000, {49999, 0, 50000, 100000}}));

} // namespace
