#include "platform/graphics/JpegImage.h"

#include <vector>

#include "platform/core/Stream.h"
#include "platform/jpeg/JpegDecoder.h"

namespace ss {

void JpegImage::LoadFromStream(Stream& stream) {
    const int64_t rest = stream.Size() - stream.Position();
    std::vector<uint8_t> data(static_cast<size_t>(rest > 0 && rest <= INT32_MAX ? rest : 0));
    stream.ReadBuffer(data.data(), static_cast<int32_t>(data.size()));
    bitmap_.Assign(DecodeJpeg(data.data(), data.size()));
}

} // namespace ss
