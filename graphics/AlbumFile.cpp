#include "graphics/AlbumFile.h"

#include <cstdint>
#include <vector>

#include "platform/core/LittleEndian.h"
#include "platform/core/Stream.h"

namespace ss {

std::optional<Pixels24> ReadAlbumPicture(Stream& stream) {
    constexpr int64_t kLengthOffset = 8;
    stream.SetPosition(kLengthOffset);
    uint8_t field[4];
    stream.ReadBuffer(field, sizeof(field));
    const int32_t length = DecodeInt32(field);
    if (length <= 0) return std::nullopt;
    // A length beyond the stream's end would fail the read anyway; refusing first avoids the buffer.
    if (length > stream.Size() - stream.Position()) throw EReadError("Stream read error");
    std::vector<uint8_t> picture(static_cast<size_t>(length));
    stream.ReadBuffer(picture.data(), length);
    return DecodeJpeg(picture.data(), picture.size());
}

} // namespace ss
