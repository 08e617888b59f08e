// libFuzzer target: an album picture file through the album reader and the JPEG decoder. The two errors
// they report are expected; anything else, and pixels that disagree with the size, end the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "graphics/AlbumFile.h"
#include "platform/core/Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
