/*
 * Reads the rest of the stream into memory, decodes it, and assigns the bitmap only at the end, so
 * a read or decode error leaves the previous picture.
 */
#include "platform/graphics/JpegImage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Stream.h"
#include "platform/jpeg/JpegDecoder.h"

namespace ss {

void JpegImage::LoadFromStream(Stream& stream) {
    // Clamping at 0 turns a position past the end into an empty buffer.
    const int64_t rest = std::max<int64_t>(0, stream.Size() - stream.Position());
    if (rest > INT32_MAX) throw EReadError("Stream read error"); // beyond what one read can move
    std::vector<uint8_t> data(static_cast<size_t>(rest));
    stream.ReadBuffer(data.data(), static_cast<int32_t>(rest));
    bitmap_.Assign(DecodeJpeg(data.data(), data.size()));
}

} // namespace ss
