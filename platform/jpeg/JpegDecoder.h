#pragma once
// JPEG data to 24-bit pixels, over libjpeg.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Exception.h"

namespace ss {

// libjpeg rejected the data: "JPEG error #%d" with libjpeg's message number.
class EJPEG : public Exception {
public:
    explicit EJPEG(int code);
    int Code() const noexcept { return code_; }

private:
    int code_;
};

// Rows top first, 3 bytes per pixel in blue, green, red order, rows packed without padding.
struct Pixels24 {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bgr;
};

// Decodes one complete JPEG data stream at full size into colour. Warnings about damaged data that
// libjpeg recovers from are not reported; errors raise EJPEG. Larger pictures than the decoder's
// memory limit raise EJPEG with libjpeg's out-of-memory message number.
Pixels24 DecodeJpeg(const uint8_t* data, size_t size);

} // namespace ss
