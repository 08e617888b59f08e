/*
 * Tests ReadAlbumPicture on album files put together by Album: eight arbitrary bytes, a
 * little-endian int32 length, the picture bytes and optional trailing bytes. A good picture must
 * decode whatever the first eight bytes and the stream's starting position, and must leave the
 * stream just after the picture. A length of zero or below means no picture and leaves the stream
 * at offset 12. Short files and damaged JPEG data must raise exceptions with exact messages.
 */
#include <gtest/gtest.h>

#include <jerror.h>

#include "graphics/AlbumFile.h"
#include "platform/core/Stream.h"
#include "tests/support/JpegTestEncoder.h"

using namespace ss;

namespace {

// The length is passed separately from the picture, so a case can declare more or less than it
// supplies. -1 is written as FF FF FF FF.
std::vector<uint8_t> Album(std::vector<uint8_t> first8, int32_t length, const std::vector<uint8_t>& picture,
                           const std::vector<uint8_t>& after = {}) {
    std::vector<uint8_t> f = std::move(first8);
    const auto n = static_cast<uint32_t>(length);
    for (int k = 0; k < 4; ++k) f.push_back(static_cast<uint8_t>(n >> (8 * k)));
    f.insert(f.end(), picture.begin(), picture.end());
    f.insert(f.end(), after.begin(), after.end());
    return f;
}

const std::vector<uint8_t> kZeros(8, 0);

} // namespace

TEST(AlbumFile, ReadsThePictureAtOffsetTwelveAndLeavesTheStreamAfterIt) {
    const auto jpeg = ss::test::EncodeSolidJpeg(7, 5, 0x0000FF);
    const auto n = static_cast<int32_t>(jpeg.size());
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int64_t startAt;
    } cases[] = {
        {"plain", Album(kZeros, n, jpeg), 0},
        {"any first 8 bytes", Album({0xFF, 0xD8, 0xFF, 'J', 'F', 'I', 'F', 0x80}, n, jpeg), 0},
        {"bytes after the picture", Album(kZeros, n, jpeg, std::vector<uint8_t>(100, 0xAB)), 0},
        {"positioned inside", Album(kZeros, n, jpeg), 5},
        {"positioned at the end", Album(kZeros, n, jpeg, {1, 2, 3}), 12 + n + 3},
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.file);
        stream.SetPosition(c.startAt);
        const auto picture = ReadAlbumPicture(stream);
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->width, 7) << c.what;
        EXPECT_EQ(picture->height, 5) << c.what;
        // The bytes run blue, green, red, so index 2 is the first pixel's red. The tolerance of 3
        // allows for JPEG's lossy coding.
        EXPECT_NEAR(picture->bgr[2], 255, 3) << c.what; // red of the first pixel
        // The stream ends after the picture, not after the trailing bytes that follow it.
        EXPECT_EQ(stream.Position(), 12 + n) << c.what;
    }
}

TEST(AlbumFile, LengthZeroOrNegativeCarriesNoPicture) {
    const auto jpeg = ss::test::EncodeSolidJpeg(4, 4, 0);
    // Goes from -1 down to INT32_MIN, including minus the JPEG's own size, so no negative length
    // is mistaken for a picture.
    for (int32_t length : {0, -1, -static_cast<int32_t>(jpeg.size()), INT32_MIN}) {
        MemoryStream stream(Album(kZeros, length, jpeg));
        EXPECT_FALSE(ReadAlbumPicture(stream)) << length;
        // Only the header and length field are consumed; the picture bytes that follow are left
        // unread.
        EXPECT_EQ(stream.Position(), 12) << length;
    }
}

TEST(AlbumFile, ShortOrDamagedFilesRaise) {
    const auto jpeg = ss::test::EncodeSolidJpeg(4, 4, 0);
    const auto n = static_cast<int32_t>(jpeg.size());
    auto notJpeg = jpeg;
    // Zeroing the second byte of the JPEG's opening FF D8 makes libjpeg report JERR_NO_SOI.
    notJpeg[1] = 0;
    // Cut inside a zero length field: a reader that took the missing bytes as zero would see "no picture".
    const auto full = Album(kZeros, 0, {});
    const auto shortened = [&](size_t size) {
        return std::vector<uint8_t>(full.begin(), full.begin() + size);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::string message;
    } cases[] = {
        {"empty", {}, "Stream read error"},
        {"8 bytes", shortened(8), "Stream read error"},
        {"11 bytes", shortened(11), "Stream read error"},
        {"length one past the data", Album(kZeros, n + 1, jpeg), "Stream read error"},
        {"length INT32_MAX", Album(kZeros, INT32_MAX, jpeg), "Stream read error"},
        {"not a JPEG", Album(kZeros, n, notJpeg), "JPEG error #" + std::to_string(JERR_NO_SOI)},
    };
    for (const Case& c : cases) {
        MemoryStream stream(c.file);
        try {
            ReadAlbumPicture(stream);
            ADD_FAILURE() << c.what << ": nothing raised";
        } catch (const Exception& e) {
            // Messages are compared exactly. A JPEG error carries libjpeg's error code number.
            EXPECT_EQ(e.Message(), c.message) << c.what;
        }
    }
}
