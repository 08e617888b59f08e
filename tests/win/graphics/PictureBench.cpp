// Benchmark: decoding the pictures the setup program shows, through the picture classes that show them: a
// 1920 x 1080 background picture (a .jpg through Picture) and an album picture (a .pho through Picture),
// made here, then each picture file named on the command line. Prints the median and best time of one load.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/UnitPHOGraphic.h"
#include "platform/graphics/Picture.h"
#include "tests/support/JpegTestEncoder.h"
#include "tests/support/PictureFiles.h"

using namespace ss;
using namespace ss::test;

namespace {

constexpr int kRuns = 15;

double Milliseconds(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

// A photograph's kind of content: smooth colour gradients with fine detail over them, so that the decoder
// meets blocks of every kind and not only flat ones.
std::vector<uint8_t> PhotoLikeJpeg(int width, int height) {
    return EncodeJpeg(width, height, [=](int x, int y) {
        const double detail = 24.0 * std::sin(x * 0.37) * std::cos(y * 0.23);
        const auto channel = [&](double base) {
            return static_cast<uint32_t>(std::clamp(base + detail, 0.0, 255.0));
        };
        return channel(255.0 * x / width) | channel(255.0 * y / height) << 8 |
               channel(128.0 + 100.0 * std::sin((x + y) * 0.01)) << 16;
    });
}

void Measure(const char* what, const std::string& path) {
    Picture picture;
    picture.LoadFromFile(path);
    std::vector<LONGLONG> times;
    for (int i = 0; i < kRuns; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        picture.LoadFromFile(path);
        QueryPerformanceCounter(&end);
        times.push_back(end.QuadPart - start.QuadPart);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-20s %dx%d  median %7.2f ms  best %7.2f ms  (%d loads)\n", what, picture.GetWidth(),
                picture.GetHeight(), Milliseconds(times[times.size() / 2]), Milliseconds(times.front()),
                kRuns);
}

} // namespace

int main(int argc, char** argv) {
    RegisterPHOGraphic();
    const std::string background = WritePictureFile("ss_bench_background.jpg", PhotoLikeJpeg(1920, 1080));
    const auto album = PhotoLikeJpeg(640, 480);
    const std::string albumFile =
        WritePictureFile("ss_bench_album.pho", AlbumBytes(static_cast<int32_t>(album.size()), album));
    Measure("background picture", background);
    Measure("album picture", albumFile);
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        Measure(path.substr(path.find_last_of("\\/") + 1).c_str(), path);
    }
}
