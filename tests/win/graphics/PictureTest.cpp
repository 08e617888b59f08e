/*
 * Tests the picture file formats and the loaders that use them. The list holds the built-in BMP
 * and JPEG extensions, and lookup ignores case. A second registration of an extension raises
 * unless it is marked as replacing. Picture chooses its reader by the file's extension alone and
 * keeps its previous graphic on any error. JpegImage decodes at full size and keeps its picture
 * after a corrupt stream. MessageOf turns a raised Exception into text, so the error cases compare
 * exact messages.
 */
#include <gtest/gtest.h>

#include <jerror.h>

#include "platform/graphics/FileFormatList.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Picture.h"
#include "tests/support/JpegTestEncoder.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TestSurface.h"

using namespace ss;
using namespace ss::test;

namespace {

// Returns the message of the Exception that action raises, or "(nothing raised)" if it returns
// normally. Other exception types pass through.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(nothing raised)";
}

// Saves a blank w by h bitmap at the scratch path for name, so tests get a real BMP file.
std::string SmallBmp(const std::string& name, int w, int h) {
    Bitmap b;
    b.SetSize(w, h);
    const std::string path = PicturePath(name);
    b.SaveToFile(path);
    return path;
}

} // namespace

TEST(FileFormatList, HoldsBmpAndJpegAndFindsExtensionsWithoutRegardToCase) {
    for (const char* ext : {"bmp", "BMP", "jpg", "Jpg", "jpeg", "JPE", "jfif"})
        EXPECT_NE(FileFormats().Find(ext), nullptr) << ext;
    // An extension that is not registered, and the empty string, both find nothing.
    EXPECT_EQ(FileFormats().Find("png"), nullptr);
    EXPECT_EQ(FileFormats().Find(""), nullptr);
}

TEST(FileFormatList, RefusesASecondRegistrationUnlessReplacing) {
    // A private list, so these registrations leave the process-wide one untouched.
    FileFormatList list;
    list.Register("xyz", "Shared", "", fkRaster, false, [] { return std::make_unique<Bitmap>(); });
    EXPECT_EQ(MessageOf([&] {
                  // Another case of the same extension without the replacing flag raises, and the
                  // message quotes the extension as given. The first entry's description survives.
                  list.Register("XYZ", "Other", "", 0, false, [] { return std::make_unique<Bitmap>(); });
              }),
              "Attempt to register XYZ twice.");
    EXPECT_EQ(list.Find("xyz")->description, "Shared");

    // With the replacing flag the entry is replaced in place: the list still holds one format,
    // with description "Own" and kinds fkVector.
    list.Register("Xyz", "Shared", "Own", fkVector, true, [] { return std::make_unique<JpegImage>(); });
    ASSERT_EQ(list.Formats().size(), 1u);
    EXPECT_EQ(list.Find("xyz")->description, "Own");
    EXPECT_EQ(list.Find("xyz")->kinds, unsigned{fkVector});
    // The replacing registration's factory: what it makes reads a JPEG, which a bitmap would refuse.
    const std::unique_ptr<Graphic> made = list.Find("xyz")->factory();
    MemoryStream jpeg(EncodeSolidJpeg(3, 2, 0x00FF00));
    made->LoadFromStream(jpeg);
    EXPECT_EQ(made->GetWidth(), 3);
}

TEST(Picture, LoadsByTheFilesExtension) {
    Picture picture;
    // An upper-case .BMP still picks the bitmap reader.
    picture.LoadFromFile(SmallBmp("ss_picture_small.BMP", 3, 2));
    EXPECT_EQ(picture.GetWidth(), 3);
    EXPECT_EQ(picture.GetHeight(), 2);

    // A mixed-case .JPeG picks the JPEG reader, and its 5 by 4 picture replaces the bitmap.
    picture.LoadFromFile(WritePictureFile("ss_picture_small.JPeG", EncodeSolidJpeg(5, 4, 0x00FF00)));
    ASSERT_NE(picture.GetGraphic(), nullptr);
    EXPECT_EQ(picture.GetWidth(), 5);
    EXPECT_EQ(picture.GetHeight(), 4);

    // The extension picks the reader, not the content: JPEG bytes named .bmp go to the bitmap reader.
    EXPECT_THROW(
        picture.LoadFromFile(WritePictureFile("ss_picture_jpeg.bmp", EncodeSolidJpeg(5, 4, 0x00FF00))),
        Exception);
}

TEST(Picture, ErrorsKeepThePreviousGraphic) {
    Picture picture;
    picture.LoadFromFile(SmallBmp("ss_picture_keep.bmp", 3, 2));
    Graphic* const before = picture.GetGraphic();

    const std::string unknown = WritePictureFile("ss_picture.xyz", {1, 2, 3});
    const std::string bareName = WritePictureFile("ss_picture_noext", {1, 2, 3});
    // The only dot lies in the folder name, so the file has no extension and the message shows
    // nothing after the dot.
    const std::string dottedFolder = PicturePath("ss.folder\\picture");
    const std::string missing = PicturePath("ss_picture_missing.jpg");
    const std::string corrupt =
        WritePictureFile("ss_picture_corrupt.jpg", {'n', 'o', 't', ' ', 'j', 'p', 'g'});
    struct Case {
        std::string file;
        std::string message;
    } cases[] = {
        {unknown, "Unknown picture file extension (.xyz)"},
        {bareName, "Unknown picture file extension (.)"},
        {dottedFolder, "Unknown picture file extension (.)"},
        {missing, "Cannot open file " + missing},
        {corrupt, "JPEG error #" + std::to_string(JERR_NO_SOI)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageOf([&] { picture.LoadFromFile(c.file); }), c.message) << c.file;
        // Compares pointers, so the very same graphic object must survive each failed load.
        EXPECT_EQ(picture.GetGraphic(), before);
    }
}

TEST(JpegImage, DecodesFullSizeAndKeepsItsPictureWhenTheNextIsCorrupt) {
    JpegImage jpeg;
    EXPECT_TRUE(jpeg.GetEmpty());
    // The left half (x < 8) gets 0x0000FF and the right half gets 0xFF0000. The draw check below
    // reads these as red and blue.
    MemoryStream good(EncodeJpeg(16, 8, [](int x, int) -> uint32_t { return x < 8 ? 0x0000FF : 0xFF0000; }));
    jpeg.LoadFromStream(good);
    EXPECT_FALSE(jpeg.GetEmpty());
    EXPECT_EQ(jpeg.GetWidth(), 16);
    EXPECT_EQ(jpeg.GetHeight(), 8);

    // A start-of-image marker followed by a cut-off marker, which libjpeg refuses.
    MemoryStream corrupt(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0x00});
    EXPECT_THROW(jpeg.LoadFromStream(corrupt), EJPEG);
    EXPECT_EQ(jpeg.GetWidth(), 16);

    TestSurface s(4, 2);
    s.canvas().StretchDraw({0, 0, 4, 2}, jpeg); // stretched: halves of 2 columns each
    // Column 0 comes from the left half of the picture, and column 3 from the right half.
    EXPECT_TRUE(Near(s.Pixel(0, 0), RGB(255, 0, 0))) << s.Row(0);
    EXPECT_TRUE(Near(s.Pixel(3, 1), RGB(0, 0, 255))) << s.Row(1);
}
