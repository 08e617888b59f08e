/*
 * Tests Canvas on a TestSurface. FillRect is checked for half-open rectangles and inverted sides,
 * the pattern brush for tiling, ClipRect for the DC's clip box, and Draw/StretchDraw for the
 * rectangles they pass to a graphic. Marks turns the surface into a grid of filled and untouched
 * pixels. ProbeGraphic records how often Draw was called and with which rectangle, so no pixels
 * are needed to check the rectangle.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "tests/support/TestSurface.h"

using namespace ss;
using ss::test::TestSurface;

namespace {

// The background differs from the ink and from black, so untouched pixels are recognisable; it
// prints as "010203".
constexpr COLORREF kBack = RGB(1, 2, 3);
constexpr COLORREF kInk = RGB(200, 100, 50);

// Which pixels the fill reached, row by row: "x" filled, "." untouched.
std::string Marks(const TestSurface& s) {
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        // A pixel counts as filled only when it is exactly kInk.
        for (int x = 0; x < s.width(); ++x) out += s.Pixel(x, y) == kInk ? 'x' : '.';
        out += '|';
    }
    return out;
}

// Records what a canvas asks of a graphic.
class ProbeGraphic : public Graphic {
public:
    ProbeGraphic(int w, int h) : w_(w), h_(h) {}
    void Draw(Canvas&, const RECT& r) override {
        ++draws;
        last = r;
    }
    // A graphic is empty when either side is zero; Canvas::Draw skips it then.
    bool GetEmpty() override { return w_ == 0 || h_ == 0; }
    int32_t GetWidth() override { return w_; }
    int32_t GetHeight() override { return h_; }
    int draws = 0;
    RECT last{};

private:
    int w_, h_;
};

} // namespace

// An inverted side fills from the smaller value plus one through the larger, e.g. left 4 and right
// 1 fill columns 2, 3 and 4, and equal sides fill nothing.
TEST(Canvas, FillRectIsHalfOpenAndMirrorsInvertedSides) {
    struct Case {
        RECT rect;
        const char* marks;
    } cases[] = {
        {{1, 1, 4, 3}, "......|.xxx..|.xxx..|......|"},
        {{4, 1, 1, 3}, "......|..xxx.|..xxx.|......|"}, // Right < Left: columns 2..4
        {{1, 3, 4, 1}, "......|......|.xxx..|.xxx..|"}, // Bottom < Top: rows 2..3
        {{4, 3, 1, 1}, "......|......|..xxx.|..xxx.|"},
        {{2, 1, 2, 3}, "......|......|......|......|"},
        {{0, 0, -1, 4}, "x.....|x.....|x.....|x.....|"}, // one column: the mirror of (-1, 0)
        {{6, 0, 5, 4}, "......|......|......|......|"},  // column 6 lies outside
    };
    for (const Case& c : cases) {
        TestSurface s(6, 4, kBack);
        s.canvas().SetBrushColor(kInk);
        s.canvas().FillRect(c.rect);
        EXPECT_EQ(Marks(s), c.marks) << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                     << c.rect.bottom;
    }
}

TEST(Canvas, PatternBrushTilesFromTheOriginAndCanBeSetBackToNone) {
    Bitmap pattern;
    pattern.SetSize(2, 1);
    pattern.GetCanvas().SetBrushColor(RGB(255, 0, 0));
    pattern.GetCanvas().FillRect({0, 0, 1, 1});
    pattern.GetCanvas().SetBrushColor(RGB(0, 0, 255));
    pattern.GetCanvas().FillRect({1, 0, 2, 1});

    TestSurface s(5, 2, kBack);
    s.canvas().SetBrushBitmap(&pattern);
    // A brush colour set after the bitmap does not replace the pattern.
    s.canvas().SetBrushColor(kInk); // remembered for later; the pattern still fills
    EXPECT_TRUE(s.canvas().HasBrushBitmap());
    s.canvas().FillRect({1, 0, 5, 1});
    // The tiles are aligned to the surface origin: the pattern is red at even x and blue at odd x,
    // so column 1 starts with blue.
    EXPECT_EQ(s.Row(0), "010203 0000FF FF0000 0000FF FF0000 ");

    s.canvas().SetBrushBitmap(nullptr);
    EXPECT_FALSE(s.canvas().HasBrushBitmap());
    s.canvas().FillRect({0, 1, 5, 2});
    // C86432 is kInk, RGB(200, 100, 50), in hex.
    EXPECT_EQ(s.Row(1), "C86432 C86432 C86432 C86432 C86432 ");
}

TEST(Canvas, ClipRectIsTheClippingRegionsBox) {
    TestSurface s(10, 8, kBack);
    RECT r = s.canvas().ClipRect();
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 0, 10, 8}));

    // The clip is set on the DC directly, and the canvas reports it as its clip box.
    IntersectClipRect(s.dc(), 2, 3, 5, 6);
    r = s.canvas().ClipRect();
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{2, 3, 5, 6}));
    s.canvas().SetBrushColor(kInk);
    s.canvas().FillRect({0, 0, 10, 8});
    EXPECT_EQ(s.Pixel(1, 3), kBack);
    // The clip is half-open: column 5 and row 6 lie outside, so (5, 5) keeps the background.
    EXPECT_EQ(s.Pixel(2, 3), kInk);
    EXPECT_EQ(s.Pixel(4, 5), kInk);
    EXPECT_EQ(s.Pixel(5, 5), kBack);
}

TEST(Canvas, DrawUsesTheGraphicsSizeAndSkipsEmptyOnes) {
    TestSurface s(4, 4);
    ProbeGraphic empty(0, 3);
    s.canvas().Draw(1, 1, empty);
    EXPECT_EQ(empty.draws, 0);

    ProbeGraphic g(4, 3);
    // Draw passes (x, y, x + width, y + height), e.g. (5, 6, 9, 9). It calls the graphic even
    // though this lies outside the 4x4 surface.
    s.canvas().Draw(5, 6, g);
    ASSERT_EQ(g.draws, 1);
    EXPECT_EQ((std::vector<LONG>{g.last.left, g.last.top, g.last.right, g.last.bottom}),
              (std::vector<LONG>{5, 6, 9, 9}));

    // StretchDraw passes its rectangle through unchanged, negative or oversized coordinates
    // included.
    s.canvas().StretchDraw({-2, 1, 30, 20}, g);
    ASSERT_EQ(g.draws, 2);
    EXPECT_EQ((std::vector<LONG>{g.last.left, g.last.top, g.last.right, g.last.bottom}),
              (std::vector<LONG>{-2, 1, 30, 20}));
}
