/*
 * Turns a PE resource directory into a flat list and back. TreeReader walks three levels of tables
 * (type, name, language) from the section's start, following offsets relative to the section, and
 * fetches each resource's data through the image by RVA. A set of visited tables makes a table
 * reached twice raise instead of looping. WriteResourceSection sorts and groups the list, then
 * lays out the root table, type tables, name tables, data entries, name strings and finally the
 * data, filling in offsets as each later part's position becomes known.
 */
#include "tools/peresources/ResourceTree.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "tools/peresources/ByteFields.h"
#include "tools/peresources/PeImage.h"

namespace ss::pe {

namespace {

constexpr uint32_t kSubdirectory = 0x80000000;
constexpr uint32_t kNamed = 0x80000000;
constexpr size_t kTableHeader = 16;
constexpr size_t kEntrySize = 8;
constexpr size_t kDataEntrySize = 16;
constexpr size_t kMostEntries = 65536;

class TreeReader {
public:
    TreeReader(const PeImage& image, std::vector<uint8_t> section)
        : image_(image), section_(std::move(section)), in_(section_, "the resource directory") {}

    std::vector<Resource> Read() {
        std::vector<Resource> resources;
        // Root and type levels must point at tables and the language level at data entries, so
        // Entries rejects a tree of any other depth.
        for (const auto& [type, typeTable] : Entries(0, true)) {
            for (const auto& [name, nameTable] : Entries(typeTable, true)) {
                for (const auto& [language, dataEntry] : Entries(nameTable, false)) {
                    if (!language.IsNumber())
                        throw EResourceError("a resource language is named, not numbered");
                    Resource resource{type, name, language.id, in_.U32(dataEntry + 12), {}};
                    // The data entry holds an image RVA, not a section offset, so the data is read
                    // through the image.
                    resource.data = image_.ReadRva(in_.U32(dataEntry), in_.U32(dataEntry + 4));
                    resources.push_back(std::move(resource));
                }
            }
        }
        return resources;
    }

private:
    // The entries of the table at `offset`: each name with the offset of its table (`tables`) or data entry.
    std::vector<std::pair<ResourceName, size_t>> Entries(size_t offset, bool tables) {
        // insert yields false for an offset already walked, which catches loops and shared tables
        // alike.
        if (!visited_.insert(offset).second)
            throw EResourceError("the resource directory refers to one table twice");
        // The two counts are added as size_t so the sum cannot wrap; more than 65536 entries are
        // refused before any is read.
        const size_t count = size_t{in_.U16(offset + 12)} + in_.U16(offset + 14);
        if (count > kMostEntries) throw EResourceError("the resource directory is not sound");
        std::vector<std::pair<ResourceName, size_t>> entries;
        for (size_t i = 0; i < count; ++i) {
            const size_t at = offset + kTableHeader + i * kEntrySize;
            const uint32_t name = in_.U32(at);
            const uint32_t target = in_.U32(at + 4);
            // The target's high bit marks a subdirectory and must be set exactly when this level
            // expects tables.
            if (((target & kSubdirectory) != 0) != tables)
                throw EResourceError("the resource directory is not three levels deep");
            entries.emplace_back(Name(name), target & ~kSubdirectory);
        }
        return entries;
    }

    ResourceName Name(uint32_t field) const {
        if ((field & kNamed) == 0) {
            if (field > 0xFFFF) throw EResourceError("a resource number is out of range");
            return ResourceName::Number(static_cast<uint16_t>(field));
        }
        // Without the high bit, the field is the offset of a 16-bit unit count followed by that
        // many UTF-16 units.
        const size_t at = field & ~kNamed;
        ResourceName name;
        const uint16_t length = in_.U16(at);
        // Empty text would read back as a number, since IsNumber tests for empty text.
        if (length == 0) throw EResourceError("a resource name is empty");
        for (size_t i = 0; i < length; ++i)
            name.text.push_back(static_cast<char16_t>(in_.U16(at + 2 + 2 * i)));
        return name;
    }

    const PeImage& image_;
    std::vector<uint8_t> section_;
    ByteReader in_;
    std::set<size_t> visited_;
};

// Placeholders filled once the position of the strings and data is known.
struct Pending {
    // Offset of an entry's name field; text points into the sorted resources, which stay unchanged
    // while the section is built.
    size_t field;
    const std::u16string* text;
};

} // namespace

bool operator<(const ResourceName& a, const ResourceName& b) {
    // A string sorts before any number; numbers compare by id and strings by UTF-16 units.
    if (a.IsNumber() != b.IsNumber()) return !a.IsNumber();
    return a.IsNumber() ? a.id < b.id : a.text < b.text;
}

std::vector<Resource> ReadResources(const PeImage& image) {
    const Section& section = image.ResourceSection();
    // Only bytes present in the file are read: the smaller of the two sizes, or the raw size when
    // the virtual size is 0.
    const uint32_t size =
        section.virtualSize == 0 ? section.rawSize : std::min(section.virtualSize, section.rawSize);
    return TreeReader(image, image.ReadRva(section.virtualAddress, size)).Read();
}

std::vector<uint8_t> WriteResourceSection(std::vector<Resource> resources, uint32_t sectionRva) {
    // Sorting in directory order puts each table's named entries first, as the counts in its
    // header require; the stable sort keeps equal keys in input order.
    std::stable_sort(resources.begin(), resources.end(), [](const Resource& a, const Resource& b) {
        return std::tie(a.type, a.name, a.language) < std::tie(b.type, b.name, b.language);
    });
    for (size_t i = 1; i < resources.size(); ++i) {
        const Resource& a = resources[i - 1];
        const Resource& b = resources[i];
        if (a.type == b.type && a.name == b.name && a.language == b.language)
            throw EResourceError("two resources share type, name and language");
    }

    // The three levels as ranges of `resources`: types, then names within each type.
    struct Group {
        size_t first, last; // [first, last) of resources
    };
    std::vector<Group> types, names;
    for (size_t i = 0; i < resources.size(); ++i) {
        // A type group starts where the type changes, and a name group where the type or name
        // changes, so equal names under different types stay apart. Sorted (type, name) pairs
        // (3,1), (3,2), (14,1) give types [0,2) and [2,3) and names [0,1), [1,2), [2,3).
        if (i == 0 || !(resources[i].type == resources[i - 1].type)) types.push_back({i, i});
        types.back().last = i + 1;
        if (i == 0 || !(resources[i].type == resources[i - 1].type) ||
            !(resources[i].name == resources[i - 1].name))
            names.push_back({i, i});
        names.back().last = i + 1;
    }

    std::vector<uint8_t> out;
    std::vector<Pending> strings;
    const auto table = [&](size_t namedCount, size_t numberedCount) {
        const size_t at = out.size();
        out.resize(at + kTableHeader + (namedCount + numberedCount) * kEntrySize);
        PutU16(out, at + 12, static_cast<uint16_t>(namedCount));
        PutU16(out, at + 14, static_cast<uint16_t>(numberedCount));
        return at + kTableHeader;
    };
    // A numbered name is written at once with its high bit clear; a string name's field stays zero
    // until the strings are placed after the data entries.
    const auto entryName = [&](size_t field, const ResourceName& name) {
        if (name.IsNumber()) {
            PutU32(out, field, name.id);
        } else {
            strings.push_back({field, &name.text});
        }
    };
    const auto countNamed = [&](auto first, auto last, auto nameOf) {
        size_t named = 0;
        for (auto it = first; it != last; ++it) named += nameOf(*it).IsNumber() ? 0 : 1;
        return named;
    };

    // Root, then one table per type, then one per name: each table's entries point at the next level.
    std::vector<size_t> typeEntries, nameEntries;
    {
        const size_t named =
            countNamed(types.begin(), types.end(),
                       [&](const Group& g) -> const ResourceName& { return resources[g.first].type; });
        size_t entry = table(named, types.size() - named);
        for (const Group& type : types) {
            entryName(entry, resources[type.first].type);
            typeEntries.push_back(entry);
            entry += kEntrySize;
        }
    }
    size_t nameIndex = 0;
    for (size_t t = 0; t < types.size(); ++t) {
        PutU32(out, typeEntries[t] + 4, static_cast<uint32_t>(out.size()) | kSubdirectory);
        // This type's names are the groups that start before its range ends, since names are
        // grouped in sorted order.
        const size_t firstName = nameIndex;
        while (nameIndex < names.size() && names[nameIndex].first < types[t].last) ++nameIndex;
        const size_t named =
            countNamed(names.begin() + firstName, names.begin() + nameIndex,
                       [&](const Group& g) -> const ResourceName& { return resources[g.first].name; });
        size_t entry = table(named, nameIndex - firstName - named);
        for (size_t n = firstName; n < nameIndex; ++n) {
            entryName(entry, resources[names[n].first].name);
            nameEntries.push_back(entry);
            entry += kEntrySize;
        }
    }
    std::vector<size_t> languageEntries(resources.size());
    for (size_t n = 0; n < names.size(); ++n) {
        PutU32(out, nameEntries[n] + 4, static_cast<uint32_t>(out.size()) | kSubdirectory);
        // Languages are always numbered, so a language table has no named entries.
        size_t entry = table(0, names[n].last - names[n].first);
        for (size_t r = names[n].first; r < names[n].last; ++r) {
            PutU32(out, entry, resources[r].language);
            languageEntries[r] = entry;
            entry += kEntrySize;
        }
    }
    std::vector<size_t> dataEntries;
    for (size_t r = 0; r < resources.size(); ++r) {
        // The language entry stores the data entry's section offset without the subdirectory bit,
        // which marks it as a leaf.
        PutU32(out, languageEntries[r] + 4, static_cast<uint32_t>(out.size()));
        dataEntries.push_back(out.size());
        out.resize(out.size() + kDataEntrySize);
    }
    for (const Pending& string : strings) {
        // Each string follows the data entries, and its named entry gets the string's offset with
        // the high bit set.
        PutU32(out, string.field, static_cast<uint32_t>(out.size()) | kNamed);
        AppendU16(out, static_cast<uint16_t>(string.text->size()));
        for (char16_t unit : *string.text) AppendU16(out, unit);
    }
    for (size_t r = 0; r < resources.size(); ++r) {
        // Each resource's data starts on an 8-byte boundary (offset 0x13A moves to 0x140), and its
        // data entry gets sectionRva plus that offset.
        AlignTo(out, 8);
        const std::vector<uint8_t>& data = resources[r].data;
        PutU32(out, dataEntries[r], sectionRva + static_cast<uint32_t>(out.size()));
        PutU32(out, dataEntries[r] + 4, static_cast<uint32_t>(data.size()));
        PutU32(out, dataEntries[r] + 8, resources[r].codePage);
        out.insert(out.end(), data.begin(), data.end());
    }
    AlignTo(out, 8);
    return out;
}

} // namespace ss::pe
