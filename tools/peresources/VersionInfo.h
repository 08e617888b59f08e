#pragma once
// The version resource (VS_VERSIONINFO) in its binary form: a tree of blocks, each a key, a value and
// children, 32-bit aligned, with UTF-16 keys and texts. Read, changed and written back; the blocks not
// changed keep their values as stored.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ss::pe {

struct VersionBlock {
    std::u16string key;
    uint16_t type = 0;        // 1: the value is text, 0: binary
    uint16_t valueLength = 0; // as stored: UTF-16 units for text (with the terminator), bytes for binary
    std::vector<uint8_t> value;
    std::vector<VersionBlock> children;

    VersionBlock* Child(std::u16string_view name);
    const VersionBlock* Child(std::u16string_view name) const;
};

// Raises EResourceError for a resource that is cut short or whose blocks do not nest.
VersionBlock ReadVersionResource(const std::vector<uint8_t>& data);
std::vector<uint8_t> WriteVersionResource(const VersionBlock& root);

// A version of one to four numbers, each 0 to 65535; missing numbers are 0.
using VersionNumber = std::array<uint16_t, 4>;

// Raises EResourceError saying what is wrong: an empty part, a part that is not a number or exceeds 65535,
// more than four parts.
VersionNumber ParseVersionNumber(std::string_view text);

// The version's string table (the first table of StringFileInfo) and fixed numbers.
class VersionInfo {
public:
    // Raises EResourceError for a resource without fixed numbers or without a string table.
    explicit VersionInfo(VersionBlock root);

    VersionNumber FileVersion() const { return Fixed(8); }
    VersionNumber ProductVersion() const { return Fixed(16); }
    void SetFixedVersions(const VersionNumber& version);

    std::u16string TableKey() const { return Table().key; } // language and code page: "040904E4"
    // The strings in table order.
    std::vector<std::pair<std::u16string, std::u16string>> Strings() const;
    // Replaces the string or adds it at the end of the table.
    void SetString(std::u16string_view name, std::u16string_view text);
    void RemoveString(std::u16string_view name);

    const VersionBlock& Root() const { return root_; }

private:
    VersionNumber Fixed(size_t at) const;
    VersionBlock& Table();
    const VersionBlock& Table() const;

    VersionBlock root_;
};

} // namespace ss::pe
