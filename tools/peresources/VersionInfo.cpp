/*
 * Parses a VS_VERSIONINFO resource into a VersionBlock tree, lets VersionInfo edit its fixed
 * numbers and first string table, and serializes the tree back. ReadBlock and WriteBlock mirror
 * each other: a six-byte header of length, value length and type, a NUL-ended UTF-16 key, padding
 * to four bytes, the value, then children on four-byte boundaries. Blocks keep their stored
 * valueLength and bytes, so only replaced or patched blocks change.
 */
#include "tools/peresources/VersionInfo.h"

#include <algorithm>
#include <charconv>

#include "tools/peresources/ByteFields.h"

namespace ss::pe {

namespace {

constexpr size_t kBlockHeader = 6;
constexpr size_t kFixedInfoSize = 52;
constexpr uint32_t kFixedSignature = 0xFEEF04BD;
// Bounds ReadBlock's recursion; deeper input is refused.
constexpr int kDeepest = 8;
constexpr std::u16string_view kStringFileInfo = u"StringFileInfo";

size_t Aligned(size_t at) {
    return (at + 3) & ~size_t{3};
}

VersionBlock ReadBlock(const ByteReader& in, size_t at, size_t limit, int depth) {
    if (depth > kDeepest) throw EResourceError("the version resource nests too deep");
    const size_t length = in.U16(at);
    // `at` never exceeds `limit` here, since children start only where a header fits, so `limit -
    // at` cannot wrap.
    if (length < kBlockHeader || length > limit - at)
        throw EResourceError("a version block does not fit its parent");
    const size_t end = at + length;
    VersionBlock block;
    block.valueLength = in.U16(at + 2);
    block.type = in.U16(at + 4);
    size_t p = at + kBlockHeader;
    for (;; p += 2) {
        if (p + 2 > end) throw EResourceError("a version block's key has no end");
        const char16_t unit = static_cast<char16_t>(in.U16(p));
        if (unit == 0) break;
        block.key.push_back(unit);
    }
    p = Aligned(p + 2);
    // Text counts UTF-16 units, so a valueLength of 5 means 10 bytes.
    const size_t valueBytes = block.type == 1 ? size_t{block.valueLength} * 2 : block.valueLength;
    if (valueBytes > 0) {
        // Some writers count a text's length in bytes; the block's end bounds it either way.
        if (p > end) throw EResourceError("a version block's value lies outside it");
        // An overstated length is clipped to the block's end.
        block.value = in.Bytes(p, std::min(valueBytes, end - p));
        p += block.value.size();
    }
    // Each child's checked length, at least six, moves p forward, so the loop always ends.
    for (p = Aligned(p); p + kBlockHeader <= end; p = Aligned(p)) {
        block.children.push_back(ReadBlock(in, p, end, depth + 1));
        p += in.U16(p);
    }
    return block;
}

void WriteBlock(std::vector<uint8_t>& out, const VersionBlock& block) {
    AlignTo(out, 4);
    const size_t start = out.size();
    // A placeholder, patched after the children; the length excludes padding before the next
    // sibling.
    AppendU16(out, 0);
    AppendU16(out, block.valueLength);
    AppendU16(out, block.type);
    for (char16_t unit : block.key) AppendU16(out, unit);
    AppendU16(out, 0);
    AlignTo(out, 4);
    out.insert(out.end(), block.value.begin(), block.value.end());
    for (const VersionBlock& child : block.children) WriteBlock(out, child);
    if (out.size() - start > 0xFFFF) throw EResourceError("the version resource grows beyond 64 KiB");
    PutU16(out, start, static_cast<uint16_t>(out.size() - start));
}

std::u16string TextOf(const VersionBlock& block) {
    std::u16string text;
    // Stops at the first NUL; a trailing odd byte is ignored.
    for (size_t i = 0; i + 1 < block.value.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(DecodeUInt16(block.value.data() + i));
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

VersionBlock TextBlock(std::u16string_view name, std::u16string_view text) {
    // The length counts the terminator: "1.0" gives valueLength 4 and eight bytes.
    VersionBlock block{std::u16string(name), 1, static_cast<uint16_t>(text.size() + 1), {}, {}};
    for (char16_t unit : text) AppendU16(block.value, unit);
    AppendU16(block.value, 0);
    return block;
}

} // namespace

VersionBlock* VersionBlock::Child(std::u16string_view name) {
    const auto found =
        std::find_if(children.begin(), children.end(), [&](const VersionBlock& c) { return c.key == name; });
    return found == children.end() ? nullptr : &*found;
}

const VersionBlock* VersionBlock::Child(std::u16string_view name) const {
    return const_cast<VersionBlock*>(this)->Child(name);
}

VersionBlock ReadVersionResource(const std::vector<uint8_t>& data) {
    const ByteReader in(data, "the version resource");
    return ReadBlock(in, 0, data.size(), 0);
}

std::vector<uint8_t> WriteVersionResource(const VersionBlock& root) {
    std::vector<uint8_t> out;
    WriteBlock(out, root);
    return out;
}

VersionNumber ParseVersionNumber(std::string_view text) {
    VersionNumber version{};
    size_t part = 0;
    for (;;) {
        const size_t dot = std::min(text.find('.'), text.size());
        const std::string_view digits = text.substr(0, dot);
        const std::string which = "part " + std::to_string(part + 1);
        // Checked first, so "1.2.3.4.5" reports too many parts while "1.2." reports part 3 empty.
        if (part == version.size()) throw EResourceError("it has more than four parts");
        if (digits.empty()) throw EResourceError(which + " is empty");
        unsigned value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Out-of-range results pass here so they are reported as exceeding 65535.
        if (end != digits.data() + digits.size() || digits.front() == '+' ||
            (error != std::errc() && error != std::errc::result_out_of_range))
            throw EResourceError(which + " '" + std::string(digits) + "' is not a number");
        if (error == std::errc::result_out_of_range || value > 0xFFFF)
            throw EResourceError(which + " " + std::string(digits) + " exceeds 65535");
        // Parts not given stay zero: "2.5" gives 2, 5, 0, 0.
        version[part++] = static_cast<uint16_t>(value);
        if (dot == text.size()) return version;
        text.remove_prefix(dot + 1);
    }
}

VersionInfo::VersionInfo(VersionBlock root) : root_(std::move(root)) {
    // Table() is called only to raise early when the string table is missing.
    if (root_.value.size() < kFixedInfoSize ||
        ByteReader(root_.value, "the fixed version").U32(0) != kFixedSignature)
        throw EResourceError("the version resource has no fixed version numbers");
    Table();
}

VersionNumber VersionInfo::Fixed(size_t at) const {
    const ByteReader in(root_.value, "the fixed version");
    const uint32_t high = in.U32(at);
    const uint32_t low = in.U32(at + 4);
    return {static_cast<uint16_t>(high >> 16), static_cast<uint16_t>(high), static_cast<uint16_t>(low >> 16),
            static_cast<uint16_t>(low)};
}

void VersionInfo::SetFixedVersions(const VersionNumber& version) {
    for (size_t at : {size_t{8}, size_t{16}}) {
        PutU32(root_.value, at, static_cast<uint32_t>(version[0]) << 16 | version[1]);
        PutU32(root_.value, at + 4, static_cast<uint32_t>(version[2]) << 16 | version[3]);
    }
}

VersionBlock& VersionInfo::Table() {
    VersionBlock* strings = root_.Child(kStringFileInfo);
    if (!strings || strings->children.empty())
        throw EResourceError("the version resource has no string table");
    // Later tables under StringFileInfo are written back untouched.
    return strings->children.front();
}

const VersionBlock& VersionInfo::Table() const {
    return const_cast<VersionInfo*>(this)->Table();
}

std::vector<std::pair<std::u16string, std::u16string>> VersionInfo::Strings() const {
    std::vector<std::pair<std::u16string, std::u16string>> strings;
    for (const VersionBlock& entry : Table().children) strings.emplace_back(entry.key, TextOf(entry));
    return strings;
}

void VersionInfo::SetString(std::u16string_view name, std::u16string_view text) {
    // A replaced entry keeps its place in the table.
    VersionBlock& table = Table();
    if (VersionBlock* entry = table.Child(name)) {
        *entry = TextBlock(name, text);
    } else {
        table.children.push_back(TextBlock(name, text));
    }
}

void VersionInfo::RemoveString(std::u16string_view name) {
    auto& entries = Table().children;
    // Every entry of that name goes; none present is no error.
    std::erase_if(entries, [&](const VersionBlock& entry) { return entry.key == name; });
}

} // namespace ss::pe
