#pragma once
// The resources of a PE image as a flat list (type, name, language, data), read from the resource
// directory and written back as a fresh resource section in the order Windows' lookup expects: named
// entries first, by name, then numbered ones, by number. Directory time stamps and versions are written
// as 0, so the same resources give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace ss::pe {

class PeImage;

inline constexpr uint16_t kIconType = 3;
inline constexpr uint16_t kRawDataType = 10;
inline constexpr uint16_t kGroupIconType = 14;
inline constexpr uint16_t kVersionType = 16;
inline constexpr uint16_t kManifestType = 24;

// A type or resource name: a number, or a string when `text` is not empty.
struct ResourceName {
    uint16_t id = 0;
    std::u16string text;

    static ResourceName Number(uint16_t id) { return {id, {}}; }
    bool IsNumber() const { return text.empty(); }
    friend bool operator==(const ResourceName&, const ResourceName&) = default;
};

// Directory order: strings first, by their UTF-16 units, then numbers.
bool operator<(const ResourceName& a, const ResourceName& b);

struct Resource {
    ResourceName type;
    ResourceName name;
    uint16_t language = 0;
    uint32_t codePage = 0;
    std::vector<uint8_t> data;
};

// Every resource of the image, in directory order. Raises EResourceError for a tree that is damaged (an
// entry outside the section, a loop, a level too deep) or data outside the image's sections.
std::vector<Resource> ReadResources(const PeImage& image);

// The resource section's contents for `resources` placed at `sectionRva`. Raises EResourceError when two
// resources share type, name and language.
std::vector<uint8_t> WriteResourceSection(std::vector<Resource> resources, uint32_t sectionRva);

} // namespace ss::pe
