// libFuzzer target: an album picture file through the album reader and the JPEG decoder. The two errors
// they report are expected; anything else, and pixels that disagree with the size, end the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "graphics/AlbumFile.h"
#include "platform/core/Stream.h"

namespace {

// A few bytes can declare a picture of the decoder's full 256 MiB, which takes seconds under the
// sanitizers and runs the same code as a small one, only for longer: the decoder's paths depend on the
// sampling, the scans and where the edges cut the blocks, not on the size. Once the corpus holds large
// inputs, their mutations take most of the run (a megapixel limit still left 3 ms an execution), so
// pictures above 256 x 256 pixels are left out; the unit tests cover the decoder's size limit.
constexpr uint64_t kMaxPixels = 256 * 256;

uint16_t BigEndian16(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}

// The frame size the first start-of-frame marker declares, found the way libjpeg walks the markers
// before it: bytes before a marker are skipped, and each marker segment by its length. 0 when there is
// no frame header before the first scan or the end of the data.
uint64_t DeclaredPixels(const uint8_t* data, size_t size) {
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return 0;
    size_t at = 2;
    while (at < size) {
        if (data[at++] != 0xFF) continue;
        while (at < size && data[at] == 0xFF) ++at;
        if (at >= size) return 0;
        const uint8_t marker = data[at++];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD9 || marker == 0xDA) return 0;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (size - at < 7) return 0;
            return uint64_t{BigEndian16(data + at + 3)} * BigEndian16(data + at + 5);
        }
        if (size - at < 2) return 0;
        at += BigEndian16(data + at);
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kPictureOffset = 12;
    if (size > kPictureOffset && DeclaredPixels(data + kPictureOffset, size - kPictureOffset) > kMaxPixels)
        return 0;
    ss::MemoryStream stream(std::vector<uint8_t>(data, data + size));
    try {
        const std::optional<ss::Pixels24> picture = ss::ReadAlbumPicture(stream);
        if (picture && picture->bgr.size() != size_t(picture->width) * size_t(picture->height) * 3)
            std::abort();
    } catch (const ss::EReadError&) {
    } catch (const ss::EJPEG&) {
    }
    return 0;
}
