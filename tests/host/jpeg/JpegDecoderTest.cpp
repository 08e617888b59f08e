/*
 * Checks that DecodeJpeg turns colour and grey pictures from the test encoder into full-size rows
 * of blue, green and red bytes. It also checks that refused data throws EJPEG carrying libjpeg's
 * message number. JpegErrorCode is the shared probe: it returns the thrown code, or 0 when
 * decoding succeeds, and checks the message text on the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <jerror.h>

#include "platform/jpeg/JpegDecoder.h"
#include "tests/support/JpegTestEncoder.h"

using namespace ss;
using ss::test::EncodeJpeg;

namespace {

// Blue, green, red of pixel (x, y).
std::vector<int> Bgr(const Pixels24& p, int x, int y) {
    // Rows are packed three bytes a pixel with no padding: (15, 0) in the 16-wide picture starts
    // at byte (0 * 16 + 15) * 3 = 45.
    const uint8_t* px = &p.bgr[(static_cast<size_t>(y) * p.width + x) * 3];
    return {px[0], px[1], px[2]};
}

void ExpectNear(const std::vector<int>& got, const std::vector<int>& want) {
    // JPEG is lossy, so each component may be up to 3 away from the colour that was encoded.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 3) << "component " << i;
}

int JpegErrorCode(const std::vector<uint8_t>& data) {
    try {
        DecodeJpeg(data.data(), data.size());
    } catch (const EJPEG& e) {
        // The message is always "JPEG error #" followed by the same number Code() returns.
        EXPECT_EQ(e.Message(), "JPEG error #" + std::to_string(e.Code()));
        return e.Code();
    }
    return 0;
}

// A 16 x 8 picture: red on the left half, blue on the right, a green bottom row.
std::vector<uint8_t> Quarters() {
    return EncodeJpeg(16, 8, [](int x, int y) -> uint32_t {
        // Red sits in the low byte, as the expectation at (0, 0) shows: 0x0000FF reads back as
        // blue 0, green 0, red 255.
        return y == 7 ? 0x00FF00 : x < 8 ? 0x0000FF : 0xFF0000;
    });
}

} // namespace

TEST(JpegDecoder, DecodesColourAtFullSizeIntoBlueGreenRedRows) {
    const auto file = Quarters();
    const Pixels24 p = DecodeJpeg(file.data(), file.size());
    ASSERT_EQ(p.width, 16);
    ASSERT_EQ(p.height, 8);
    ASSERT_EQ(p.bgr.size(), 16u * 8 * 3);
    ExpectNear(Bgr(p, 0, 0), {0, 0, 255});
    ExpectNear(Bgr(p, 15, 0), {255, 0, 0});
    ExpectNear(Bgr(p, 3, 7), {0, 255, 0});
}

TEST(JpegDecoder, DecodesGreyIntoThreeEqualComponents) {
    // The last argument asks for grey; x * 60 gives 240 at x = 4, which must come back in all
    // three components.
    const auto file = EncodeJpeg(
        5, 3, [](int x, int) -> uint32_t { return x * 60; }, true);
    const Pixels24 p = DecodeJpeg(file.data(), file.size());
    ASSERT_EQ(p.width, 5);
    ASSERT_EQ(p.height, 3);
    ExpectNear(Bgr(p, 4, 2), {240, 240, 240});
    const auto px = Bgr(p, 2, 1);
    EXPECT_EQ(px[0], px[1]);
    EXPECT_EQ(px[1], px[2]);
}

TEST(JpegDecoder, RejectedDataRaisesJpegErrorWithLibjpegsMessageNumber) {
    const auto good = Quarters();
    std::vector<uint8_t> notJpeg = good;
    notJpeg[0] = 'X';
    EXPECT_EQ(JpegErrorCode(notJpeg), JERR_NO_SOI);
    EXPECT_EQ(JpegErrorCode({}), JERR_INPUT_EMPTY);
    // Cut inside the header: there is no frame to decode.
    EXPECT_NE(JpegErrorCode(std::vector<uint8_t>(good.begin(), good.begin() + 30)), 0);
}

TEST(JpegDecoder, ScanDataCutShortStillGivesAWholePicture) {
    const auto good = Quarters();
    // Only scan data is lost, so the buffer is still 16 * 8 * 3 = 384 bytes.
    const std::vector<uint8_t> cut(good.begin(), good.end() - 40);
    const Pixels24 p = DecodeJpeg(cut.data(), cut.size());
    EXPECT_EQ(p.width, 16);
    EXPECT_EQ(p.bgr.size(), 16u * 8 * 3);
}

TEST(JpegDecoder, PicturesBeyondTheMemoryLimitAreRefusedBeforeDecoding) {
    EXPECT_EQ(JpegErrorCode(ss::test::WithFrameSize(Quarters(), 60000, 60000)), JERR_OUT_OF_MEMORY);
}

// Each error comes back as EJPEG, whichever part of libjpeg raised it.
TEST(JpegDecoder, EveryWayOfRefusingAPictureGivesItsMessageNumber) {
    for (const ss::test::RefusedJpeg& picture : ss::test::RefusedJpegs())
        EXPECT_EQ(JpegErrorCode(picture.bytes), picture.code) << picture.name;
}
