// Icon files read and written, version numbers parsed: what is refused and what goes there and back.
#include <gtest/gtest.h>

#include "tests/support/BuiltStubs.h"
#include "tests/support/Files.h"
#include "tools/peresources/IconFile.h"
#include "tools/peresources/ResourceError.h"
#include "tools/peresources/VersionInfo.h"

using namespace ss;

namespace {

// Copies each char of the text into a byte, so literals built with an explicit length keep their
// embedded zeros.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The icon file the setup tests use, read whole; the round-trip test expects three images in it.
std::vector<uint8_t> TestIcon() {
    return Bytes(test::FileText(test::SetupTestIconPath()));
}

// Turns the outcome into one string: "read" when ReadIconFile accepts the bytes, else the
// EResourceError's message, so each case compares a single value; any other exception escapes and
// fails the test.
std::string Refusal(const std::vector<uint8_t>& bytes) {
    try {
        pe::ReadIconFile(bytes);
        return "read";
    } catch (const pe::EResourceError& e) {
        return e.Message();
    }
}

// A one-image icon file: the directory entry says `size` bytes at `offset`.
std::vector<uint8_t> OneImage(uint32_t size, uint32_t offset, const std::string& image) {
    // The 6-byte file header and the first 8 bytes of the entry are fixed, and the size and offset
    // words follow, so the image itself starts at byte 22.
    std::string file("\0\0\1\0\1\0", 6);
    file += std::string("\x10\x10\0\0\1\0\x20\0", 8);
    for (uint32_t word : {size, offset})
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(word >> (8 * i)));
    return Bytes(file + image);
}

} // namespace

TEST(IconFile, ReadsEveryImageOfAnIconWithAPngAndWritesItBackAsItWas) {
    const std::vector<uint8_t> file = TestIcon();
    const std::vector<pe::IconImage> images = pe::ReadIconFile(file);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_TRUE(images[0].IsPng());
    EXPECT_EQ(pe::DescribeIconImage(images[0]), "256x256 PNG");
    EXPECT_EQ(pe::DescribeIconImage(images[1]), "32x32 32-bit");
    EXPECT_EQ(pe::DescribeIconImage(images[2]), "16x16 32-bit");
    // ImageMagick lays the file out as this writer does: directory, then the images in order.
    EXPECT_EQ(pe::WriteIconFile(images), file);

    // Gives the three images the ids 7, 8 and 9 in order and reads the group back; each entry
    // pairs an id with its image's description.
    const std::vector<uint8_t> group = pe::WriteIconGroup(images, {7, 8, 9});
    const auto entries = pe::ReadIconGroup(group);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].first, 9);
    EXPECT_EQ(entries[0].second.width, 0); // 256
    EXPECT_EQ(entries[1].second.bitCount, 32);
}

TEST(IconFile, RefusesWhatIsNoIconOrPointsOutsideTheFile) {
    // Forty bytes whose first little-endian word is 40; OneImage(40, 22, dib) reads, while forty
    // 'x' bytes are refused as neither bitmap nor PNG.
    const std::string dib = std::string("\x28\0\0\0", 4) + std::string(36, '\0');
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"a JPEG", Bytes("\xFF\xD8\xFF\xE0 JFIF"), "it does not start with the header of an icon file"},
        {"empty", {}, "it does not start with the header of an icon file"},
        {"a cursor file", Bytes(std::string("\0\0\2\0\1\0", 6)),
         "it does not start with the header of an icon file"},
        {"no image", Bytes(std::string("\0\0\1\0\0\0", 6)), "it holds no image"},
        {"directory cut short", Bytes(std::string("\0\0\1\0\2\0", 6) + std::string(20, '\0')),
         "its list of images is cut short"},
        {"image beyond the end", OneImage(40, 22, dib.substr(0, 39)),
         "image 1 lies outside the file (40 bytes at offset 22 of 61)"},
        {"image inside the directory", OneImage(40, 6, dib),
         "image 1 lies outside the file (40 bytes at offset 6 of 62)"},
        {"offset near 4 GiB", OneImage(40, 0xFFFFFFF0u, dib),
         "image 1 lies outside the file (40 bytes at offset 4294967280 of 62)"},
        {"an empty image", OneImage(0, 22, dib),
         "image 1 lies outside the file (0 bytes at offset 22 of 62)"},
        {"an image that is neither", OneImage(40, 22, std::string(40, 'x')),
         "image 1 is neither a bitmap nor a PNG image"},
    };
    // The cut-short image gives a file of 22 + 39 = 61 bytes while the entry asks for 40 at 22,
    // ending at 62; the offset 4294967280 plus 40 passes 2^32 and would come to 24 if added in 32
    // bits, yet the expected message refuses it; an offset of 6 lands inside the directory.
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.bytes), c.message) << c.what;
    EXPECT_EQ(Refusal(OneImage(40, 22, dib)), "read");
}

TEST(VersionNumber, TakesOneToFourPartsAndRefusesTheRest) {
    // Leading zeros are taken ("007" is 7), while signs, spaces and trailing letters are not; each
    // error names the part by its 1-based position.
    const struct {
        const char* text;
        pe::VersionNumber number;
        std::string error;
    } cases[] = {
        {"2", {2, 0, 0, 0}, ""},
        {"2.1", {2, 1, 0, 0}, ""},
        {"1.2.3.4", {1, 2, 3, 4}, ""},
        {"65535.0.007.65535", {65535, 0, 7, 65535}, ""},
        {"", {}, "part 1 is empty"},
        {"1..2", {}, "part 2 is empty"},
        {"1.2.", {}, "part 3 is empty"},
        {"1.2.3.4.5", {}, "it has more than four parts"},
        {"1.65536", {}, "part 2 65536 exceeds 65535"},
        {"99999999999999999999", {}, "part 1 99999999999999999999 exceeds 65535"},
        {"1.-2", {}, "part 2 '-2' is not a number"},
        {"+1", {}, "part 1 '+1' is not a number"},
        {"1.2b", {}, "part 2 '2b' is not a number"},
        {"1 .2", {}, "part 1 '1 ' is not a number"},
    };
    // A case that parses must expect no error and one that throws must match its message, so a
    // case meant to succeed that throws fails against the empty string.
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(pe::ParseVersionNumber(c.text), c.number) << c.text;
            EXPECT_EQ(c.error, "") << c.text;
        } catch (const pe::EResourceError& e) {
            EXPECT_EQ(e.Message(), c.error) << c.text;
        }
    }
}
