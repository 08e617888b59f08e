#pragma once
// Makes small JPEG files for tests with libjpeg's compressor (4:4:4, quality 100), and pictures that
// libjpeg refuses.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace ss::test {

// `colourAt(x, y)` gives 0x00BBGGRR (a CMYK picture 0xKKYYMMCC); a grey picture keeps only the red byte.
inline std::vector<uint8_t> EncodeJpeg(int width, int height,
                                       const std::function<uint32_t(int, int)>& colourAt, bool grey = false,
                                       bool cmyk = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = grey ? 1 : cmyk ? 4 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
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

// The picture with the size in its frame header (SOF0: height and width big-endian after the length and
// the precision) replaced; the data stays that of the old size.
inline std::vector<uint8_t> WithFrameSize(std::vector<uint8_t> jpeg, int width, int height) {
    for (size_t i = 0; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xC0) continue;
        jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
        jpeg[i + 6] = static_cast<uint8_t>(height);
        jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
        jpeg[i + 8] = static_cast<uint8_t>(width);
        break;
    }
    return jpeg;
}

// A picture that libjpeg refuses, with the message number it refuses it with.
struct RefusedJpeg {
    const char* name;
    std::vector<uint8_t> bytes;
    int code;
};

// Test names show the picture's name, not its bytes.
inline void PrintTo(const RefusedJpeg& picture, std::ostream* out) {
    *out << picture.name;
}

// One of each way a picture file reaches an error in libjpeg: in reading the headers, in choosing the
// output colours, and the decoder's own memory limit.
inline std::vector<RefusedJpeg> RefusedJpegs() {
    const std::vector<uint8_t> good = EncodeSolidJpeg(64, 48, 0x0000FF);
    const auto startOfScan = [&good] {
        for (size_t i = 0; i + 1 < good.size(); ++i)
            if (good[i] == 0xFF && good[i + 1] == 0xDA) return i;
        return good.size();
    }();
    const std::string garbage = "\xFF\xD8 garbage after the start of image";
    return {
        {"ZeroWidth", WithFrameSize(good, 0, 48), JERR_EMPTY_IMAGE},
        {"ZeroHeight", WithFrameSize(good, 64, 0), JERR_EMPTY_IMAGE},
        {"Cmyk",
         EncodeJpeg(
             8, 8, [](int, int) { return 0x00204080u; }, false, true),
         JERR_CONVERSION_NOTIMPL},
        {"TooLargeForTheMemoryLimit", WithFrameSize(good, 20000, 20000), JERR_OUT_OF_MEMORY},
        {"CutBeforeTheScan",
         {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(startOfScan)},
         JERR_SOF_NO_SOS},
        {"GarbageAfterTheStartOfImage", {garbage.begin(), garbage.end()}, JERR_NO_IMAGE},
    };
}

} // namespace ss::test
