#pragma once
// Makes small JPEG files for tests with libjpeg's compressor (4:4:4, quality 100).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace ss::test {

// `colourAt(x, y)` gives 0x00BBGGRR; a grey picture keeps only the red byte.
inline std::vector<uint8_t> EncodeJpeg(int width, int height,
                                       const std::function<uint32_t(int, int)>& colourAt, bool grey = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colourAt(x, static_cast<int>(info.next_scanline));
            for (int k = 0; k < info.input_components; ++k)
                row[x * info.input_components + k] = (c >> (8 * k)) & 0xFF;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

inline std::vector<uint8_t> EncodeSolidJpeg(int width, int height, uint32_t colour) {
    return EncodeJpeg(width, height, [colour](int, int) { return colour; });
}

} // namespace ss::test
