/*
 * Reads an .ico file into checked images and writes images back, either as an .ico file whose
 * directory gives each image's offset, or as a group directory that names each image by a resource
 * number. Both directories start with the same six-byte header (0, kind 1, count) and share each
 * entry's first twelve bytes. A file entry adds a 32-bit offset (16 bytes in all) and a group
 * entry a 16-bit number (14 bytes). Reads past the end raise EResourceError through ByteReader.
 */
#include "tools/peresources/IconFile.h"

#include <algorithm>

#include "tools/peresources/ByteFields.h"

namespace ss::pe {

namespace {

constexpr size_t kDirectoryHeader = 6;
constexpr size_t kFileEntrySize = 16;
constexpr size_t kGroupEntrySize = 14;
constexpr uint16_t kIconKind = 1;
constexpr uint32_t kDibHeaderSize = 40;
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The fields both directories share, at `at`: width to the image's byte count.
IconImage EntryFields(const ByteReader& in, size_t at) {
    // Only the eight bytes from width to bitCount are read; ReadIconFile reads the size at at + 8
    // and fills data, while ReadIconGroup leaves data empty.
    IconImage image;
    image.width = in.U8(at);
    image.height = in.U8(at + 1);
    image.colorCount = in.U8(at + 2);
    image.reserved = in.U8(at + 3);
    image.planes = in.U16(at + 4);
    image.bitCount = in.U16(at + 6);
    return image;
}

// Twelve bytes in all, with the byte count taken from data.size(), so a group entry records the
// size of the image it names.
void AppendEntryFields(std::vector<uint8_t>& out, const IconImage& image) {
    out.push_back(image.width);
    out.push_back(image.height);
    out.push_back(image.colorCount);
    out.push_back(image.reserved);
    AppendU16(out, image.planes);
    AppendU16(out, image.bitCount);
    AppendU32(out, static_cast<uint32_t>(image.data.size()));
}

void AppendHeader(std::vector<uint8_t>& out, size_t count) {
    AppendU16(out, 0);
    AppendU16(out, kIconKind);
    AppendU16(out, static_cast<uint16_t>(count));
}

// A stored byte holds at most 255, so 0 stands for 256.
int Side(uint8_t stored) {
    return stored == 0 ? 256 : stored;
}

} // namespace

bool IconImage::IsPng() const {
    return data.size() >= sizeof kPngSignature &&
           std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
}

std::vector<IconImage> ReadIconFile(const std::vector<uint8_t>& bytes) {
    const ByteReader in(bytes, "the icon file");
    if (bytes.size() < kDirectoryHeader || in.U16(0) != 0 || in.U16(2) != kIconKind)
        throw EResourceError("it does not start with the header of an icon file");
    const size_t count = in.U16(4);
    if (count == 0) throw EResourceError("it holds no image");
    // With 2 images the directory ends at 6 + 2 * 16 = 38, and a file shorter than that is refused
    // before any entry is read.
    const size_t directoryEnd = kDirectoryHeader + count * kFileEntrySize;
    if (!in.Holds(0, directoryEnd)) throw EResourceError("its list of images is cut short");
    std::vector<IconImage> images;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kDirectoryHeader + i * kFileEntrySize;
        IconImage image = EntryFields(in, at);
        const uint32_t size = in.U32(at + 8);
        const uint32_t offset = in.U32(at + 12);
        const std::string which = "image " + std::to_string(i + 1);
        // Starting at or past directoryEnd keeps image data off the entries; Holds checks without
        // adding offset and size, so a huge offset cannot wrap.
        if (size == 0 || offset < directoryEnd || !in.Holds(offset, size))
            throw EResourceError(which + " lies outside the file (" + std::to_string(size) +
                                 " bytes at offset " + std::to_string(offset) + " of " +
                                 std::to_string(bytes.size()) + ")");
        image.data = in.Bytes(offset, size);
        // A DIB is known by its first 32-bit field being 40, the BITMAPINFOHEADER size; the size
        // test keeps that read inside the image.
        const bool dib = size >= kDibHeaderSize && ByteReader(image.data, which).U32(0) == kDibHeaderSize;
        if (!dib && !image.IsPng()) throw EResourceError(which + " is neither a bitmap nor a PNG image");
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<uint8_t> WriteIconFile(const std::vector<IconImage>& images) {
    std::vector<uint8_t> out;
    AppendHeader(out, images.size());
    // The data follows the directory in entry order: with 3 images the first starts at 6 + 48 =
    // 54, and each next one at the previous offset plus its size.
    uint32_t offset = static_cast<uint32_t>(kDirectoryHeader + images.size() * kFileEntrySize);
    for (const IconImage& image : images) {
        AppendEntryFields(out, image);
        AppendU32(out, offset);
        offset += static_cast<uint32_t>(image.data.size());
    }
    for (const IconImage& image : images) out.insert(out.end(), image.data.begin(), image.data.end());
    return out;
}

std::vector<uint8_t> WriteIconGroup(const std::vector<IconImage>& images, const std::vector<uint16_t>& ids) {
    std::vector<uint8_t> out;
    AppendHeader(out, images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        AppendEntryFields(out, images[i]);
        AppendU16(out, ids[i]);
    }
    return out;
}

std::vector<std::pair<uint16_t, IconImage>> ReadIconGroup(const std::vector<uint8_t>& group) {
    const ByteReader in(group, "the icon group");
    if (in.U16(0) != 0 || in.U16(2) != kIconKind)
        throw EResourceError("the icon group is not an icon directory");
    std::vector<std::pair<uint16_t, IconImage>> entries;
    // A count beyond the bytes raises at the first missing entry; the resource number sits at
    // offset 12 of each 14-byte entry.
    for (size_t i = 0, count = in.U16(4); i < count; ++i) {
        const size_t at = kDirectoryHeader + i * kGroupEntrySize;
        entries.emplace_back(in.U16(at + 12), EntryFields(in, at));
    }
    return entries;
}

std::string DescribeIconImage(const IconImage& image) {
    std::string size = std::to_string(Side(image.width)) + "x" + std::to_string(Side(image.height));
    if (image.IsPng()) return size + " PNG";
    // For a DIB, the bit count at offset 14 of its BITMAPINFOHEADER is used instead of the
    // directory field.
    const uint16_t bits = image.data.size() >= 16 ? DecodeUInt16(image.data.data() + 14) : image.bitCount;
    return size + " " + std::to_string(bits) + "-bit";
}

} // namespace ss::pe
