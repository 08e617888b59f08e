/*
 * Tests the album picture format end to end. It checks that the format is the last entry of the
 * process-wide format list and cannot be registered twice, and that Picture reaches it for any
 * case of the extension. It checks that a new load replaces the picture, while an empty, short or
 * refused load keeps it. It also checks drawing stretched and at a point, and which operations
 * raise the abstract error. The suite registers the format once before any test, and the
 * duplicate-registration test relies on that having happened.
 */
#include <gtest/gtest.h>

#include "graphics/UnitPHOGraphic.h"
#include "platform/graphics/Picture.h"
#include "tests/support/JpegTestEncoder.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TestSurface.h"

using namespace ss;
using namespace ss::test;

namespace {

// Encodes a solid-colour JPEG of w by h and wraps it in album bytes whose length field is the
// JPEG's size. It writes the result under name and returns the path.
std::string AlbumFile(const std::string& name, int w, int h, uint32_t colour) {
    const auto jpeg = EncodeSolidJpeg(w, h, colour);
    return WritePictureFile(name, AlbumBytes(static_cast<int32_t>(jpeg.size()), jpeg));
}

} // namespace

// The process-wide list gets the album format once, as start-up does.
class PhoGraphic : public testing::Test {
protected:
    // Runs once for the whole suite, not once per test, because a second registration raises.
    static void SetUpTestSuite() { RegisterPHOGraphic(); }
};

TEST_F(PhoGraphic, IsTheListsLastRegistrationAndCannotBeRegisteredTwice) {
    const FileFormat& last = FileFormats().Formats().back();
    EXPECT_EQ(last.extension, "pho");
    EXPECT_EQ(last.description, "Vantrel Photo Album File");
    EXPECT_EQ(last.kinds, 0u);
    // The second call must raise; reaching ADD_FAILURE means it was accepted.
    try {
        RegisterPHOGraphic();
        ADD_FAILURE() << "registered twice";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Attempt to register pho twice.");
    }
}

TEST_F(PhoGraphic, LoadsThroughThePictureListWhateverTheCaseOfTheExtension) {
    // The three names differ only in the case of the extension, so each must reach the album
    // reader.
    for (const char* name : {"ss_album_upper.PHO", "ss_album_mixed.Pho", "ss_album_lower.pho"}) {
        Picture picture;
        picture.LoadFromFile(AlbumFile(name, 7, 5, 0x0000FF));
        // Only the album reader reads this file: its size shows which reader the extension chose.
        ASSERT_NE(picture.GetGraphic(), nullptr) << name;
        EXPECT_EQ(picture.GetWidth(), 7) << name;
        EXPECT_EQ(picture.GetHeight(), 5) << name;
    }
}

TEST_F(PhoGraphic, ASecondLoadReplacesAndAnEmptyOrShortOneKeepsThePicture) {
    TPHOImage image;
    EXPECT_TRUE(image.GetEmpty());
    image.LoadFromFile(AlbumFile("ss_album_first.pho", 7, 5, 0x0000FF));
    // The second file's 3 by 2 size shows that it replaced the first picture's 7 by 5.
    image.LoadFromFile(AlbumFile("ss_album_second.pho", 3, 2, 0x00FF00));
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 2);

    // A length field of zero neither raises nor touches the picture, so the width stays 3.
    image.LoadFromFile(WritePictureFile("ss_album_zero.pho", AlbumBytes(0, {1, 2, 3})));
    EXPECT_EQ(image.GetWidth(), 3);
    // A length of 50 with only three bytes behind it raises EReadError before the picture changes.
    EXPECT_THROW(image.LoadFromFile(WritePictureFile("ss_album_short.pho", AlbumBytes(50, {1, 2, 3}))),
                 EReadError);
    EXPECT_EQ(image.GetWidth(), 3);

    TPHOImage empty;
    // A negative length on a fresh image leaves it empty, measuring 0 by 0.
    empty.LoadFromFile(WritePictureFile("ss_album_none.pho", AlbumBytes(-4, {})));
    EXPECT_TRUE(empty.GetEmpty());
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetHeight(), 0);
}

// Whichever part of libjpeg refuses the picture inside, the load raises its error and the picture stays.
TEST_F(PhoGraphic, APictureLibjpegRefusesRaisesItsJpegErrorAndKeepsThePicture) {
    TPHOImage image;
    image.LoadFromFile(AlbumFile("ss_album_kept.pho", 3, 2, 0x00FF00));
    // Each refused JPEG carries the libjpeg code that the raised EJPEG must report.
    for (const RefusedJpeg& picture : RefusedJpegs()) {
        const std::string path =
            WritePictureFile(std::string("ss_album_refused_") + picture.name + ".pho",
                             AlbumBytes(static_cast<int32_t>(picture.bytes.size()), picture.bytes));
        try {
            image.LoadFromFile(path);
            ADD_FAILURE() << picture.name << " loaded";
        } catch (const EJPEG& e) {
            EXPECT_EQ(e.Code(), picture.code) << picture.name;
        }
        EXPECT_EQ(image.GetWidth(), 3) << picture.name;
    }
}

TEST_F(PhoGraphic, DrawsStretchedAndAtItsOwnSizeAtAPoint) {
    TPHOImage image;
    image.LoadFromFile(AlbumFile("ss_album_draw.pho", 2, 2, 0x00FF00));
    TestSurface s(6, 3);
    // Stretched into columns 0 to 3 of a 6-wide surface: column 3 is the last one painted green,
    // and column 4 keeps the surface's fill RGB(1, 2, 3).
    s.canvas().StretchDraw({0, 0, 4, 3}, image);
    EXPECT_TRUE(Near(s.Pixel(3, 2), RGB(0, 255, 0))) << s.Row(2);
    EXPECT_EQ(s.Pixel(4, 2), RGB(1, 2, 3));

    TestSurface at(6, 3);
    // Drawn at its own 2 by 2 size with its top-left at (3, 1), it covers columns 3 and 4 of rows
    // 1 and 2, so columns 2 and 5 keep the fill.
    at.canvas().Draw(3, 1, image);
    EXPECT_EQ(at.Pixel(2, 1), RGB(1, 2, 3));
    EXPECT_TRUE(Near(at.Pixel(3, 1), RGB(0, 255, 0))) << at.Row(1);
    EXPECT_TRUE(Near(at.Pixel(4, 2), RGB(0, 255, 0))) << at.Row(2);
    EXPECT_EQ(at.Pixel(5, 1), RGB(1, 2, 3));
}

TEST_F(PhoGraphic, SavingResizingAndTheClipboardAreAbstract) {
    TPHOImage image;
    const std::string path = PicturePath("ss_album_saved.pho");
    // Removes a file left by an earlier run, so the size check below sees only what this save
    // created.
    DeleteFileA(path.c_str());
    try {
        image.SaveToFile(path);
        ADD_FAILURE() << "saved";
    } catch (const EAbstractError& e) {
        EXPECT_STREQ(e.what(), "Abstract Error");
    }
    EXPECT_EQ(FileStream(path, FileMode::OpenReadShareAll).Size(), 0); // created before the error
    UINT format = 0;
    HANDLE data = nullptr;
    HPALETTE palette = nullptr;
    // Resizing raises rather than changing the picture.
    EXPECT_THROW(image.SetWidth(4), EAbstractError);
    EXPECT_THROW(image.SetHeight(4), EAbstractError);
    EXPECT_THROW(image.LoadFromClipboardFormat(CF_BITMAP, nullptr, nullptr), EAbstractError);
    EXPECT_THROW(image.SaveToClipboardFormat(format, data, palette), EAbstractError);
}
