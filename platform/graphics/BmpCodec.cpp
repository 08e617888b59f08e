/*
 * Reads a BMP file into one buffer and checks its headers against that buffer before anything
 * draws it, and writes a 24-bit BMP from top-down rows. ReadBmp keeps everything after the 14-byte
 * file header, so the info header, colour table and pixels stay together and bitsOffset counts
 * from the buffer's start.
 */
#include "platform/graphics/BmpCodec.h"

#include <cstdint>
#include <cstring>

#include "platform/core/Stream.h"
#include "platform/graphics/Graphic.h"

namespace ss {
namespace {

constexpr uint16_t kBmpSignature = 0x4D42; // "BM"
constexpr int32_t kMaxSide = 32767;

[[noreturn]] void Invalid() {
    throw EInvalidGraphic("Bitmap image is not valid");
}

} // namespace

BmpImage ReadBmp(Stream& stream) {
    BITMAPFILEHEADER file{};
    static_assert(sizeof(file) == 14);
    stream.ReadBuffer(&file, sizeof(file));
    // bfSize counts the whole file, file header included, so it must be larger than that header.
    if (file.bfType != kBmpSignature || file.bfSize <= sizeof(file)) Invalid();
    const uint32_t rest = file.bfSize - sizeof(file);
    if (rest > INT32_MAX) Invalid();
    // The claimed size must fit in what the stream has left, checked before any memory is taken
    // for it.
    if (rest > stream.Size() - stream.Position()) throw EReadError("Stream read error");

    BmpImage image;
    image.data.resize(rest);
    stream.ReadBuffer(image.data.data(), static_cast<int32_t>(rest));

    BITMAPINFOHEADER header{};
    if (rest < sizeof(header)) Invalid();
    std::memcpy(&header, image.data.data(), sizeof(header));
    // biSize may be larger than BITMAPINFOHEADER for longer header forms, but it must lie inside
    // the data.
    if (header.biSize < sizeof(header) || header.biSize > rest || header.biPlanes != 1) Invalid();
    // A negative height marks a top-down file; the width must be positive.
    if (header.biWidth <= 0 || header.biWidth > kMaxSide || header.biHeight == 0 ||
        header.biHeight < -kMaxSide || header.biHeight > kMaxSide)
        Invalid();

    const unsigned depth = header.biBitCount;
    uint64_t tableBytes = 0;
    switch (header.biCompression) {
    case BI_RGB:
        if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) Invalid();
        if (depth <= 8) {
            // biClrUsed 0 means the full table: an 8-bit file with no count has 256 entries, 1024
            // bytes.
            const uint32_t colours = header.biClrUsed ? header.biClrUsed : 1u << depth;
            if (colours > (1u << depth)) Invalid();
            tableBytes = uint64_t{colours} * sizeof(RGBQUAD);
        }
        break;
    case BI_BITFIELDS:
        if (depth != 16 && depth != 32) Invalid();
        // After the 40-byte header the three colour masks follow it; a longer header holds them
        // itself.
        if (header.biSize == sizeof(header)) tableBytes = 3 * sizeof(DWORD); // masks follow a short header
        break;
    default: Invalid();
    }

    const int32_t rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    // Rows are padded to 32 bits: width 10 at 24 bits gives (240 + 31) / 32 = 8 words, 32 bytes.
    const uint64_t stride = ((uint64_t{static_cast<uint32_t>(header.biWidth)} * depth + 31) / 32) * 4;
    if (file.bfOffBits < sizeof(file)) Invalid();
    const uint64_t bitsOffset = file.bfOffBits - sizeof(file);
    // The pixels must start after the header and the colour table, and every row must fit inside
    // the data. The 64-bit sums cannot overflow within the side limit.
    if (bitsOffset < header.biSize + tableBytes || bitsOffset + stride * rows > rest) Invalid();

    image.bitsOffset = static_cast<uint32_t>(bitsOffset);
    image.width = header.biWidth;
    image.height = rows;
    return image;
}

void WriteBmp24(Stream& stream, int32_t width, int32_t height, int32_t stride, const uint8_t* topRow) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // `stride` must be the row size padded to 4 bytes, as Bitmap::Stride gives, or the file's
    // layout will not match its header.
    header.biSizeImage = static_cast<DWORD>(stride) * height;

    BITMAPFILEHEADER file{};
    file.bfType = kBmpSignature;
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + header.biSizeImage;

    stream.WriteBuffer(&file, sizeof(file));
    stream.WriteBuffer(&header, sizeof(header));
    // A positive biHeight makes the file bottom-up, so rows go out from the last to the first.
    for (int32_t y = height - 1; y >= 0; --y)
        stream.WriteBuffer(topRow + static_cast<size_t>(y) * stride, stride);
}

} // namespace ss
