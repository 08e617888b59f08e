/*
 * Checks TBackground by painting on a TestSurface whose pixels start as kBack, so every painted
 * pixel shows. The tests cover gradient bands and their counts, edges under each x87 precision,
 * solid fills, picture layouts and failures, and which setters redraw. Pictures are written once
 * per suite in three formats.
 */
#include <gtest/gtest.h>

#include "background/UnitBackground.h"
#include "graphics/UnitPHOGraphic.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/X87Precision.h"
#include "tests/support/JpegTestEncoder.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TestSurface.h"
#include "tests/win/background/CountingBackground.h"

using namespace ss;
using namespace ss::test;

namespace {

// Not grey, so no band of a black-to-white gradient can equal it, and "-" and Untouched can tell
// painted pixels from untouched ones.
constexpr COLORREF kBack = RGB(1, 2, 3); // the surface before painting
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
                   kWhite = RGB(255, 255, 255), kBlack = 0;

// Red levels of row 0 or column 0 ("-" for untouched).
std::string Columns(const TestSurface& s, int from, int to) {
    std::string out;
    for (int x = from; x <= to; ++x) {
        const COLORREF c = s.Pixel(x, 0);
        // Only the red level is shown; for the grey gradients here it stands for every component.
        out += c == kBack ? "-" : std::to_string(GetRValue(c));
        out += ' ';
    }
    return out;
}
// The same as Columns, but down column 0 for vertical gradients.
std::string Rows(const TestSurface& s, int from, int to) {
    std::string out;
    for (int y = from; y <= to; ++y) {
        const COLORREF c = s.Pixel(0, y);
        out += c == kBack ? "-" : std::to_string(GetRValue(c));
        out += ' ';
    }
    return out;
}

// Walks the whole surface in canvas coordinates, from minus the origin, so pixels left of and
// above the area count too.
bool Untouched(const TestSurface& s) {
    for (int y = -s.originY(); y < s.height() - s.originY(); ++y)
        for (int x = -s.originX(); x < s.width() - s.originX(); ++x)
            if (s.Pixel(x, y) != kBack) return false;
    return true;
}

} // namespace

// Unset, it draws nothing until asked, then a white to black gradient left to right; as a solid
// background, black; as a picture, that of no file.
TEST(Background, UnsetDrawsAWhiteToBlackGradientLeftToRightOrBlack) {
    // Origin 1, 1: the 3 by 3 area covers canvas columns 0 to 2, and column -1 lies outside it.
    TestSurface s(6, 6, kBack, 1, 1);
    TBackground b(s.canvas(), 3, 3);
    EXPECT_TRUE(Untouched(s)); // construction draws nothing
    b.Draw();
    // Column -1 gets the start colour, white; columns 0 to 2 step down by 85 to black; columns 3
    // and 4 are not touched.
    EXPECT_EQ(Columns(s, -1, 4), "255 170 85 0 - - ");
    EXPECT_EQ(s.Pixel(1, 2), s.Pixel(1, 0)) << "bands from top to bottom";

    s.Fill(kBack);
    b.Style = bgSolid;
    b.Draw();
    // The default solid colour, black, covers columns 0 to 2 only; the first word is column -1.
    EXPECT_EQ(s.Row(0), "010203 000000 000000 000000 010203 010203 ");

    // An absent picture blackens the whole clip box.
    s.Fill(kBack);
    b.Style = bgPicture;
    b.Draw();
    // Here the clip box is the whole surface, so column -1 and columns 3 and 4 turn black too.
    EXPECT_EQ(s.Row(0), "000000 000000 000000 000000 000000 000000 ");
}

TEST(Background, ShortGradientsGiveOneBandPerPixelAndTheStartColourOutside) {
    struct Case {
        TGradientDirection direction;
        bool vertical;
        const char* line; // positions -1 .. 4
    } cases[] = {
        {gdLeftToRight, false, "0 85 170 255 - - "},
        {gdTopToBottom, true, "0 85 170 255 - - "},
        {gdRightToLeft, false, "- - 255 170 85 0 "}, // position 0 gets no band
        {gdBottomToTop, true, "- - 255 170 85 0 "},
    };
    for (const Case& c : cases) {
        TestSurface s(6, 6, kBack, 1, 1);
        TBackground b(s.canvas(), 3, 3);
        b.SetDirection(c.direction);
        // No Draw: SetStartColor and SetEndColor each redraw at once because they change the
        // value, and the last one draws with both colours in place.
        b.SetStartColor(kBlack);
        b.SetEndColor(kWhite);
        EXPECT_EQ(c.vertical ? Rows(s, -1, 4) : Columns(s, -1, 4), c.line) << int(c.direction);
        const COLORREF first = c.vertical ? s.Pixel(0, 1) : s.Pixel(1, 0);
        EXPECT_EQ(GetRValue(first), GetBValue(first)); // grey: every component alike
    }
}

TEST(Background, Extent510GivesBandsTwoPixelsWide) {
    TestSurface s(513, 2, kBack, 1, 0);
    TBackground b(s.canvas(), 510, 2);
    b.Draw(); // white to black, left to right
    EXPECT_EQ(s.Pixel(-1, 0), kWhite);
    // 255 passes over 510 columns make each band two columns wide: column x gets 255 - (x / 2 +
    // 1), so 0 and 1 give 254, and 508 and 509 give 0.
    for (int x = 0; x < 510; ++x) ASSERT_EQ(s.Pixel(x, 1), Grey(255 - (x / 2 + 1))) << x;
    EXPECT_EQ(s.Pixel(508, 0), kBlack);
    EXPECT_EQ(s.Pixel(510, 0), kBack);

    s.Fill(kBack);
    b.SetDirection(gdRightToLeft);
    EXPECT_EQ(s.Pixel(0, 0), kBack); // no band
    // Trace: x = 510 and x = 509 give 255 - 1 = 254, and x = 2 and x = 1 give 255 - 255 = 0.
    for (int x = 1; x <= 510; ++x) ASSERT_EQ(s.Pixel(x, 1), Grey(255 - (512 - x) / 2)) << x;
    EXPECT_EQ(s.Pixel(509, 0), Grey(254)); // pass 1: columns 509 and 510
    EXPECT_EQ(s.Pixel(1, 0), kBlack);      // pass 255: columns 1 and 2
    EXPECT_EQ(s.Pixel(511, 0), kWhite);    // pass 0, widened outside
}

TEST(Background, EdgesAndColoursAreComputedInExtendedPrecision) {
    // Extent 1023: the last edge is T(1023 / 255 * 255) = 1022 in extended precision (1023 in double).
    // 64-bit Windows starts threads at 53-bit significands; a DLL may have left any precision.
    for (const X87Precision precision :
         {X87Precision::Extended, X87Precision::Double, X87Precision::Single}) {
        const auto name = static_cast<int>(precision);
        TestSurface s(1025, 1, kBack, 1, 0);
        TBackground b(s.canvas(), 1023, 1);
        // The precision is set around Draw and restored afterwards, and the control word is
        // checked after Draw and again after the restore, so Draw has to leave the precision it
        // found.
        const X87Precision saved = GetX87Precision();
        const std::uint16_t wordBefore = X87ControlWord();
        SetX87Precision(precision);
        const std::uint16_t wordSet = X87ControlWord();
        b.Draw();
        EXPECT_EQ(X87ControlWord(), wordSet) << "control word restored, " << name;
        SetX87Precision(saved);
        EXPECT_EQ(X87ControlWord(), wordBefore);
        // Under every preset precision the gradient ends at column 1021, the extended-precision
        // edge, and column 1022 of the 1023-wide area stays untouched.
        EXPECT_EQ(s.Pixel(1021, 0), kBlack) << name;
        EXPECT_EQ(s.Pixel(1022, 0), kBack) << name;
    }

    // Extent 27, red 0 to 255: T(255 / 27 * 27) = 254, not 255.
    TestSurface s(28, 1, kBack, 1, 0);
    TBackground b(s.canvas(), 27, 1);
    b.SetEndColor(RGB(255, 0, 0));
    b.SetStartColor(RGB(0, 0, 0));
    EXPECT_EQ(s.Pixel(26, 0), RGB(254, 0, 0));
    // Column 0 is the first pass: T(255 / 27 * 1) = T(9.44) = 9.
    EXPECT_EQ(s.Pixel(0, 0), RGB(9, 0, 0));

    // Truncation toward zero going down: 200 to 100 over 255 steps, pass 3 gives 199 (not 198).
    TestSurface down(256, 1, kBack);
    TBackground d(down.canvas(), 255, 1);
    d.SetEndColor(RGB(0, 100, 0));
    d.SetStartColor(RGB(0, 200, 0));
    // Column 2 is pass 3: the change -100 / 255 * 3 = -1.18 truncates to -1, which gives 199;
    // rounding down would give 198.
    EXPECT_EQ(down.Pixel(2, 0), RGB(0, 199, 0));
}

TEST(Background, DrawsNothingForAnEmptyAreaOrValuesOutsideTheLists) {
    struct Case {
        const char* what;
        int width;
        // Held as bytes so that the cases can carry values outside the enums; they are cast in the
        // loop.
        std::uint8_t style, direction, layout;
    } cases[] = {
        {"extent 0", 0, bgGradient, gdLeftToRight, plStretch},
        {"negative extent", -5, bgGradient, gdRightToLeft, plStretch},
        {"direction 4", 3, bgGradient, 4, plStretch},
        {"direction 255", 3, bgGradient, 255, plStretch},
        {"style 3", 3, 3, gdLeftToRight, plStretch},
    };
    for (const Case& c : cases) {
        TestSurface s(5, 5, kBack, 1, 1);
        // For an empty extent, or for a direction or style outside its list, Draw paints nothing,
        // not even the start colour outside the area.
        TBackground b(s.canvas(), c.width, 3);
        b.Style = static_cast<TBackgroundStyle>(c.style);
        b.SetDirection(static_cast<TGradientDirection>(c.direction));
        b.SetStartColor(kRed);
        b.Draw();
        EXPECT_TRUE(Untouched(s)) << c.what;
    }
}

TEST(Background, SettersDrawAtOnceOnlyWhenTheValueChanges) {
    TestSurface s(4, 3, kBack, 1, 1);
    // b.bands counts the fills made.
    CountingBackground b(s.canvas(), 2, 2);
    // These give the values the unset background already has (white, black, left to right), so
    // none of them draws.
    b.SetStartColor(0x00FFFFFF);
    b.SetEndColor(0);
    b.SetDirection(gdLeftToRight);
    EXPECT_EQ(b.bands, 0);
    EXPECT_TRUE(Untouched(s));

    b.SetStartColor(0x01FFFFFF); // only the top byte differs: a change, drawn, the byte itself ignored
    // Extent 2: two bands plus the start colour outside make 3 fills.
    EXPECT_EQ(b.bands, 3);
    EXPECT_EQ(s.Pixel(-1, 0), kWhite);
    b.SetEndColor(kRed);
    EXPECT_EQ(b.bands, 6);
    // Column 1 is the last band, so it is the end colour.
    EXPECT_EQ(s.Pixel(1, 0), kRed);

    b.Style = bgSolid; // plain fields draw nothing
    b.SolidColor = kBlue;
    EXPECT_EQ(s.Pixel(1, 0), kRed);
}

TEST(Background, AGradientIsAtMost256Fills) {
    TestSurface s(4, 1);
    // Fills are the start colour outside plus one per band, and the bands are the extent capped at
    // 255: 1 gives 2, 254 gives 255, and both 255 and 1920 give 256.
    for (const auto& [width, fills] : {std::pair{1920, 256}, {255, 256}, {254, 255}, {1, 2}}) {
        CountingBackground b(s.canvas(), width, 1);
        b.Draw();
        EXPECT_EQ(b.bands, fills) << width;
    }
}

TEST(Background, SolidFillsTheAreaWithTheColourAsGiven) {
    TestSurface s(6, 5, kBack, 1, 1);
    TBackground b(s.canvas(), 3, 2);
    b.Style = bgSolid;
    b.SolidColor = RGB(10, 20, 30);
    b.Draw();
    // The 3 by 2 area puts the colour in columns 0 to 2 of row 0; row 2 lies below the area and
    // stays kBack.
    EXPECT_EQ(s.Row(0), "010203 0A141E 0A141E 0A141E 010203 010203 ");
    EXPECT_EQ(s.Row(2), "010203 010203 010203 010203 010203 010203 ");
}

// The picture kind. Both pictures have four quadrants: red, green above blue, white.
class BackgroundPicture : public testing::Test {
protected:
    // Runs once before the suite's tests: the album format is registered, and the same quadrants
    // are written as a 2 by 2 BMP, a 16 by 16 JPEG and an album file that wraps the JPEG's bytes.
    static void SetUpTestSuite() {
        RegisterPHOGraphic();
        Bitmap bmp;
        bmp.SetSize(2, 2);
        const COLORREF quadrants[] = {kRed, kGreen, kBlue, kWhite};
        for (int q = 0; q < 4; ++q) {
            bmp.GetCanvas().SetBrushColor(quadrants[q]);
            // Quadrant q fills column q % 2 and row q / 2: red at the top left, green at the top
            // right, blue at the bottom left, white at the bottom right.
            bmp.GetCanvas().FillRect({q % 2, q / 2, q % 2 + 1, q / 2 + 1});
        }
        bmp.SaveToFile(PicturePath("ss_bk_quadrants.bmp"));
        const auto jpeg = EncodeJpeg(16, 16, [](int x, int y) -> uint32_t {
            return y < 8 ? (x < 8 ? 0x0000FF : 0x00FF00) : (x < 8 ? 0xFF0000 : 0xFFFFFF);
        });
        WritePictureFile("ss_bk_quadrants.jpg", jpeg);
        WritePictureFile("ss_bk_quadrants.pho", AlbumBytes(static_cast<int32_t>(jpeg.size()), jpeg));
    }

    // The quadrant colour at (x, y) of a picture `size` pixels wide, drawn at `left`, `top`.
    static COLORREF Quadrant(int x, int y, int left, int top, int size) {
        // An offset in the second half counts as right or bottom: for size 4 at left 2, columns 4
        // and 5 are right.
        const bool right = (x - left) * 2 >= size, bottom = (y - top) * 2 >= size;
        return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
    }
};

TEST_F(BackgroundPicture, LaysOutBmpJpegAndAlbumPictures) {
    struct Case {
        const char* file;
        TPictureLayout layout;
        std::function<COLORREF(int, int)> expected; // over an 8 x 4 painter
    } cases[] = {
        {"ss_bk_quadrants.bmp", plStretch, [](int x, int y) { return Quadrant(x * 2, y * 4, 0, 0, 16); }},
        {"ss_bk_quadrants.jpg", plStretch, [](int x, int y) { return Quadrant(x * 2, y * 4, 0, 0, 16); }},
        {"ss_bk_quadrants.bmp", plFit,
         [](int x, int y) { return x < 2 || x >= 6 ? kBlack : Quadrant(x, y, 2, 0, 4); }},
        {"ss_bk_quadrants.jpg", plFit,
         [](int x, int y) { return x < 2 || x >= 6 ? kBlack : Quadrant(x, y, 2, 0, 4); }},
        {"ss_bk_quadrants.pho", plFit,
         [](int x, int y) { return x < 2 || x >= 6 ? kBlack : Quadrant(x, y, 2, 0, 4); }},
        {"ss_bk_quadrants.bmp", plTile, [](int x, int y) { return Quadrant(x % 2, y % 2, 0, 0, 2); }},
        {"ss_bk_quadrants.jpg", plTile, [](int x, int y) { return Quadrant(x, y, 0, 0, 16); }},
    };
    for (const Case& c : cases) {
        TestSurface s(8, 4, kBack);
        TBackground b(s.canvas(), 8, 4);
        b.Style = bgPicture;
        b.PictureFile = PicturePath(c.file);
        b.PictureLayout = c.layout;
        b.Draw();
        // Drawing a picture leaves no brush bitmap on the canvas.
        EXPECT_FALSE(s.canvas().HasBrushBitmap());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_TRUE(Near(s.Pixel(x, y), c.expected(x, y)))
                    << c.file << " layout " << int(c.layout) << " at " << x << "," << y << ": " << s.Row(y);
    }
}

TEST_F(BackgroundPicture, StretchAndTileCoverOnlyTheClipRectangle) {
    for (const TPictureLayout layout : {plStretch, plTile}) {
        TestSurface s(8, 4, kBack);
        // Clips to columns 2 to 5; with origin 0, device and canvas columns are the same.
        IntersectClipRect(s.dc(), 2, 0, 6, 4);
        TBackground b(s.canvas(), 8, 4);
        b.Style = bgPicture;
        b.PictureFile = PicturePath("ss_bk_quadrants.bmp");
        b.PictureLayout = layout;
        b.Draw();
        EXPECT_EQ(s.Pixel(1, 0), kBack);
        EXPECT_EQ(s.Pixel(6, 3), kBack);
        // Stretched over the clip box (columns 2..5); tiled from the canvas origin.
        EXPECT_EQ(s.Pixel(2, 0), kRed) << int(layout);
        EXPECT_EQ(s.Pixel(5, 3), kWhite) << int(layout);
        // Column 3 stretched over columns 2 to 5 lies in the left half, so red; tiled from 0 with
        // period 2, it is an odd column, so green.
        EXPECT_EQ(s.Pixel(3, 0), layout == plTile ? kGreen : kRed);
    }
}

TEST_F(BackgroundPicture, AnAbsentFileBlackensTheClipRectangle) {
    TestSurface s(8, 4, kBack);
    // The black covers only this box, columns 1 and 2 of rows 1 and 2, not the whole 8 by 4 area.
    IntersectClipRect(s.dc(), 1, 1, 3, 3);
    TBackground b(s.canvas(), 8, 4);
    b.Style = bgPicture;
    b.PictureFile = PicturePath("ss_bk_absent.bmp");
    b.Draw();
    EXPECT_EQ(s.Row(0), "010203 010203 010203 010203 010203 010203 010203 010203 ");
    EXPECT_EQ(s.Row(1), "010203 000000 000000 010203 010203 010203 010203 010203 ");
    EXPECT_EQ(s.Row(2), "010203 000000 000000 010203 010203 010203 010203 010203 ");
}

TEST_F(BackgroundPicture, AnUnloadableFileRaisesAndDrawsNothing) {
    TestSurface s(8, 4, kBack);
    TBackground b(s.canvas(), 8, 4);
    b.Style = bgPicture;
    b.PictureFile = WritePictureFile("ss_bk_picture.xyz", {1, 2, 3});
    try {
        b.Draw();
        ADD_FAILURE() << "drawn";
    } catch (const Exception& e) {
        // The unknown extension makes Draw raise before it paints anything.
        EXPECT_STREQ(e.what(), "Unknown picture file extension (.xyz)");
    }
    EXPECT_TRUE(Untouched(s));

    b.PictureFile = PicturePath("ss_bk_quadrants.bmp");
    // Layout 3 is outside the list: Draw paints nothing and does not raise.
    b.PictureLayout = static_cast<TPictureLayout>(3);
    b.Draw();
    EXPECT_TRUE(Untouched(s));
}
