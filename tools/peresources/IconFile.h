#pragma once
// Icons: an .ico file's images, checked, and the same images as a program carries them (one RT_ICON
// resource per image and an RT_GROUP_ICON directory naming them by number).
#include <cstdint>
#include <string>
#include <vector>

namespace ss::pe {

struct IconImage {
    // The directory entry's fields as the file gives them; 0 for width or height means 256.
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t colorCount = 0;
    uint8_t reserved = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    std::vector<uint8_t> data; // a DIB (BITMAPINFOHEADER and bits) or a PNG image, as stored

    bool IsPng() const;
};

// The images of an .ico file, in its order. Raises EResourceError naming what is wrong: not an icon file,
// no image, an image outside the file, an image neither a DIB nor a PNG.
std::vector<IconImage> ReadIconFile(const std::vector<uint8_t>& bytes);

// The .ico file of `images`: the directory, then the images in order.
std::vector<uint8_t> WriteIconFile(const std::vector<IconImage>& images);

// The group directory (GRPICONDIR) for `images` stored as RT_ICON resources numbered `ids`.
std::vector<uint8_t> WriteIconGroup(const std::vector<IconImage>& images, const std::vector<uint16_t>& ids);

// The numbers of the RT_ICON resources a group directory names, with each image's fields; the data is left
// empty. Raises EResourceError for a directory that is cut short or not an icon group.
std::vector<std::pair<uint16_t, IconImage>> ReadIconGroup(const std::vector<uint8_t>& group);

// "16x16 32-bit", "256x256 PNG": how a listing names an image.
std::string DescribeIconImage(const IconImage& image);

} // namespace ss::pe
