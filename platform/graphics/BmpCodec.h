#pragma once
// The BMP file format: reading a file into a checked header and bits, writing 24-bit files.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace ss {

class Stream;

// A BMP file's header and pixel data, checked so that GDI reads only inside `data`.
struct BmpImage {
    std::vector<uint8_t> data; // the file after its 14-byte file header
    uint32_t bitsOffset = 0;   // into `data`
    int32_t width = 0;
    int32_t height = 0; // rows, whatever the file's row order

    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(data.data()); }
    const uint8_t* Bits() const { return data.data() + bitsOffset; }
};

// Reads one BMP file from the stream's position. Raises EInvalidGraphic "Bitmap image is not valid"
// for a header it cannot use, EReadError "Stream read error" when the file is cut short.
BmpImage ReadBmp(Stream& stream);

// Writes a bottom-up 24-bit BMP file from top-down rows `stride` bytes apart.
void WriteBmp24(Stream& stream, int32_t width, int32_t height, int32_t stride, const uint8_t* topRow);

} // namespace ss
