// Writes the seed corpora of the fuzz targets: setup files made by the package writer (plain and signed,
// small and with every document) and album files around JPEG data made by libjpeg's compressor.
// Usage: fuzz_seeds <package seed folder> <album seed folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/JpegTestEncoder.h"
#include "tests/support/PackageSamples.h"
#include "tests/support/PeImage.h"
#include "tools/packagewriter/PackageBytes.h"

using namespace ss;
using namespace ss::test;

namespace {

// Album layout: eight zero bytes, the JPEG's length as a little-endian uint32, then the JPEG. The
// picture therefore starts at offset 12, the offset the album fuzz target skips to. A 700-byte
// JPEG gives the length bytes BC 02 00 00.
std::vector<uint8_t> Album(const std::vector<uint8_t>& jpeg) {
    std::vector<uint8_t> file(8, 0);
    const auto n = static_cast<uint32_t>(jpeg.size());
    for (int k = 0; k < 4; ++k) file.push_back(static_cast<uint8_t>(n >> (8 * k)));
    file.insert(file.end(), jpeg.begin(), jpeg.end());
    return file;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <package seed folder> <album seed folder>\n");
        // Exit code 2 marks wrong usage, apart from 1 for a failure while building or writing.
        return 2;
    }
    const std::string packages = argv[1], albums = argv[2];
    try {
        // Two stubs of different PE kinds, so the corpus starts with packages behind both layouts.
        const std::vector<uint8_t> worked = BuildSetup(MinimalPe(), WorkedExample());
        const std::vector<uint8_t> full = BuildSetup(MinimalPe(PeKind::Pe32Plus, 17), FullPackage());
        WriteFileBytes(packages + "/worked-example", worked);
        WriteFileBytes(packages + "/full", full);
        // Each signed seed is signed with the PE kind of the stub it was built on.
        WriteFileBytes(packages + "/worked-example-signed", Signed(worked, PeKind::Pe32, 64));
        WriteFileBytes(packages + "/full-signed", Signed(full, PeKind::Pe32Plus, 40));
        // An empty stub puts the package at offset 0 of the file.
        WriteFileBytes(packages + "/no-stub", BuildSetup({}, WorkedExample()));
        // A UTF-8 variant with a Cyrillic title and a Japanese file name, so mutations start from
        // multibyte names.
        PackageDescription utf8 = FullPackage();
        utf8.encoding = PackageEncoding::Utf8;
        utf8.header.Title = "Звёздное небо";
        utf8.files.push_back({"夜空.dat", PackageContent::Bytes("night sky")});
        WriteFileBytes(packages + "/full-utf8", BuildSetup(MinimalPe(PeKind::Pe32Plus, 17), utf8));

        // Neither 9 nor 7 is a multiple of 8, so the picture's edges cut through blocks.
        WriteFileBytes(albums + "/solid", Album(EncodeSolidJpeg(9, 7, 0x00336699)));
        // x * 16 + y stays below 256 for x < 16 and y < 3 (at most 242).
        WriteFileBytes(albums + "/grey",
                       Album(EncodeJpeg(
                           16, 3, [](int x, int y) { return uint32_t(x * 16 + y); }, true)));
        // With x < 24 and y < 17, x * 7 reaches 161 and y * 13 reaches 208, so each fills its own
        // byte without carrying into the next.
        WriteFileBytes(albums + "/pattern", Album(EncodeJpeg(24, 17, [](int x, int y) {
                           return uint32_t((x * 7) << 8 | (y * 13));
                       })));
        // Length 0 with no bytes: the album reader's "no picture" case.
        WriteFileBytes(albums + "/empty", Album({}));
        // The same solid picture with its frame header rewritten to the size 0, 7, so the
        // decoder's handling of a zero dimension is in the corpus.
        WriteFileBytes(albums + "/zero-size-frame",
                       Album(WithFrameSize(EncodeSolidJpeg(9, 7, 0x00336699), 0, 7)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        // Any failure while building or writing a seed ends the program with 1 and the exception's
        // message.
        return 1;
    }
    return 0;
}
