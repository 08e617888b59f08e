/*
 * Tests the Graphic base class and Bitmap, using pictures embedded in the test executable: an
 * RCDATA copy of a 3x2 BMP file, and the same picture as a bitmap resource by name and by ID 7.
 * Pictures are checked by drawing them into a TestSurface and comparing rows as text. The base
 * class raises EAbstractError for every operation it does not provide. Bitmap loads, saves,
 * resizes and stretches; a damaged file raises an error and leaves the previous picture in place.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Stream.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TestSurface.h"

using namespace ss;
using ss::test::PicturePath;
using ss::test::TestSurface;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = 0, kGrey = RGB(128, 128, 128);
// Rows are written as one "RRGGBB " group per pixel; these are the 3x2 test picture's top and
// bottom rows.
const char* const kRgb3x2Top = "FF0000 00FF00 0000FF ";
const char* const kRgb3x2Bottom = "FFFFFF 000000 808080 ";

std::vector<uint8_t> ResourceBytes(const char* name) {
    HRSRC info = FindResourceA(nullptr, name, MAKEINTRESOURCEA(10)); // RT_RCDATA
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, info)));
    // The resource bytes are placed in a vector the caller owns, e.g. for use as a MemoryStream.
    return {data, data + SizeofResource(nullptr, info)};
}

// The bitmap drawn at its own size into a surface of that size, as two rows.
std::pair<std::string, std::string> Rows(Bitmap& b) {
    // The surface matches the bitmap's size, so the drawing is 1:1 and rows 0 and 1 are the whole
    // picture.
    TestSurface s(b.GetWidth(), b.GetHeight());
    s.canvas().Draw(0, 0, b);
    return {s.Row(0), s.Row(1)};
}

// Returns what() of an exception of type E; exceptions of any other type propagate.
template <class E> std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& e) {
        return e.what();
    }
    return "(nothing raised)";
}

} // namespace

TEST(Graphic, OperationsNotProvidedRaiseAbstractError) {
    Graphic g;
    Bitmap b;
    MemoryStream m;
    UINT format = 0;
    HANDLE data = nullptr;
    HPALETTE palette = nullptr;
    const std::function<void()> actions[] = {
        [&] {
            // The bitmap is used only as a source of a canvas. It is empty, so the call can only
            // reach Graphic::Draw.
            g.Draw(b.GetCanvas(), {0, 0, 1, 1});
        },
        [&] { g.GetEmpty(); },
        [&] { g.GetWidth(); },
        [&] { g.GetHeight(); },
        [&] { g.SetWidth(1); },
        [&] { g.SetHeight(1); },
        [&] { g.LoadFromStream(m); },
        [&] { g.SaveToStream(m); },
        [&] { g.LoadFromClipboardFormat(CF_BITMAP, nullptr, nullptr); },
        [&] { g.SaveToClipboardFormat(format, data, palette); },
    };
    for (const auto& action : actions) EXPECT_EQ(MessageOf<EAbstractError>(action), "Abstract Error");
}

// The file is created before SaveToStream raises, so an empty file of size 0 is left behind.
TEST(Graphic, SaveToFileCreatesTheFileBeforeSaving) {
    const std::string path = PicturePath("ss_graphic_abstract.bin");
    // Deleting first keeps a file left by an earlier run from being taken for the new one.
    DeleteFileA(path.c_str());
    Graphic g;
    EXPECT_EQ(MessageOf<EAbstractError>([&] { g.SaveToFile(path); }), "Abstract Error");
    FileStream created(path, FileMode::OpenReadShareAll);
    EXPECT_EQ(created.Size(), 0);
}

TEST(Graphic, LoadFromFileOfAMissingFileRaisesCannotOpen) {
    Bitmap b;
    const std::string path = PicturePath("ss_no_such_picture.bmp");
    EXPECT_EQ(MessageOf<EFOpenError>([&] { b.LoadFromFile(path); }), "Cannot open file " + path);
}

TEST(Bitmap, IsEmptyUntilBothSidesAreSetAndKeepsItsPixelsWhenResized) {
    Bitmap b;
    EXPECT_TRUE(b.GetEmpty());
    // With only one side set, no handle is created; the bitmap stays empty until both sides are
    // nonzero.
    b.SetWidth(3);
    EXPECT_TRUE(b.GetEmpty());
    EXPECT_EQ(b.Handle(), nullptr);
    b.SetHeight(2);
    EXPECT_FALSE(b.GetEmpty());
    EXPECT_EQ(b.GetWidth(), 3);
    EXPECT_EQ(b.GetHeight(), 2);

    b.GetCanvas().SetBrushColor(kRed);
    b.GetCanvas().FillRect({0, 0, 3, 2});
    // Resizing keeps the old pixels at the top left and fills the new column and row with black.
    b.SetSize(4, 3);
    TestSurface s(4, 3);
    s.canvas().Draw(0, 0, b);
    EXPECT_EQ(s.Row(0), "FF0000 FF0000 FF0000 000000 ");
    EXPECT_EQ(s.Row(2), "000000 000000 000000 000000 ");
    // ScanLine rows are stored blue, green, red: pixel (0, 1) is red, so byte 0 is 0 and byte 2 is
    // 255.
    EXPECT_EQ(b.ScanLine(1)[0], 0);   // blue of pixel (0, 1)
    EXPECT_EQ(b.ScanLine(1)[2], 255); // red
    // The stride for 4 pixels of 3 bytes is 12, already a multiple of 4, so there is no padding.
    EXPECT_EQ(b.Stride(), 12);
}

TEST(Bitmap, LoadsBmpFilesAndResourcesWithTheirPixels) {
    Bitmap fromFile;
    MemoryStream file(ResourceBytes("RGB3X2FILE"));
    fromFile.LoadFromStream(file);
    EXPECT_EQ(Rows(fromFile), std::make_pair(std::string(kRgb3x2Top), std::string(kRgb3x2Bottom)));

    Bitmap byName, byId;
    byName.LoadFromResourceName(GetModuleHandleW(nullptr), "RGB3X2");
    byId.LoadFromResourceID(GetModuleHandleW(nullptr), 7);
    EXPECT_EQ(Rows(byName), Rows(fromFile));
    EXPECT_EQ(Rows(byId), Rows(fromFile));

    // The failed load must not disturb the picture that byName already holds.
    EXPECT_EQ(
        MessageOf<EResNotFound>([&] { byName.LoadFromResourceName(GetModuleHandleW(nullptr), "NOPE"); }),
        "Resource NOPE not found");
    EXPECT_EQ(Rows(byName), Rows(fromFile));
}

TEST(Bitmap, SavesA24BitFileThatLoadsBack) {
    Bitmap source;
    MemoryStream file(ResourceBytes("RGB3X2FILE"));
    source.LoadFromStream(file);
    const std::string path = PicturePath("ss_bitmap_roundtrip.bmp");
    source.SaveToFile(path);
    Bitmap copy;
    copy.LoadFromFile(path);
    EXPECT_EQ(Rows(copy), Rows(source));
    DeleteFileA(path.c_str());
}

TEST(Bitmap, StretchesIntoARectangle) {
    Bitmap b;
    MemoryStream file(ResourceBytes("RGB3X2FILE"));
    b.LoadFromStream(file);
    TestSurface s(6, 4);
    // Stretching 3x2 to 6x4 makes each source pixel a 2x2 block, e.g. red fills columns 0 and 1 of
    // rows 0 and 1.
    s.canvas().StretchDraw({0, 0, 6, 4}, b);
    EXPECT_EQ(s.Row(0), "FF0000 FF0000 00FF00 00FF00 0000FF 0000FF ");
    EXPECT_EQ(s.Row(3), "FFFFFF FFFFFF 000000 000000 808080 808080 ");
}

TEST(Bitmap, RejectsDamagedFilesAndKeepsItsPicture) {
    const std::vector<uint8_t> good = ResourceBytes("RGB3X2FILE");
    // Copies the good file and overwrites bytes at the offset. The offsets are BMP header fields:
    // 0 signature, 2 file size, 10 offset of the pixel bits, 18 width, 28 bit count, 30
    // compression.
    auto patched = [&](size_t offset, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> f = good;
        std::copy(bytes.begin(), bytes.end(), f.begin() + offset);
        return f;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* message;
    } cases[] = {
        {"signature", patched(0, {'X', 'M'}), "Bitmap image is not valid"},
        {"depth 7", patched(28, {7, 0}), "Bitmap image is not valid"},
        {"width 0", patched(18, {0, 0, 0, 0}), "Bitmap image is not valid"},
        {"RLE", patched(30, {1, 0, 0, 0}), "Bitmap image is not valid"},
        {"bits past the end", patched(10, {60, 0, 0, 0}), "Bitmap image is not valid"},
        {"bits inside the header", patched(10, {40, 0, 0, 0}), "Bitmap image is not valid"},
        {"file size past the stream", patched(2, {200, 0, 0, 0}), "Stream read error"},
        {"shorter than a file header", std::vector<uint8_t>(good.begin(), good.begin() + 10),
         "Stream read error"},
    };
    // A good picture is loaded first, so every case can check that it survives the failed load.
    Bitmap b;
    MemoryStream file(good);
    b.LoadFromStream(file);
    for (const Case& c : cases) {
        MemoryStream damaged(c.file);
        EXPECT_EQ(MessageOf<Exception>([&] { b.LoadFromStream(damaged); }), c.message) << c.what;
        EXPECT_EQ(Rows(b), std::make_pair(std::string(kRgb3x2Top), std::string(kRgb3x2Bottom))) << c.what;
    }
}
