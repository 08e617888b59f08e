/*
 * Parses a PE image's headers once, keeping the offsets of the optional header, checksum and data
 * directories and each section header, then serves reads by RVA from the held bytes.
 * WithResourceSection checks the layout through RequirePlainProgram and ResourceSection, then
 * copies everything before the resource data and puts the new contents there. It appends the
 * sections that followed at new addresses and patches sizes, the resource and relocation
 * directories and the checksum in that copy. The held bytes never change, so header reads during a
 * rewrite see the original values.
 */
#include "tools/peresources/PeImage.h"

#include <algorithm>

#include "tools/peresources/ByteFields.h"

namespace ss::pe {

namespace {

constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr size_t kSectionHeaderSize = 40;
constexpr uint32_t kInitializedData = 0x40;
constexpr uint32_t kMostSections = 96;

uint32_t Align(uint64_t value, uint32_t alignment) {
    // Rounding in 64 bits keeps value + alignment - 1 from wrapping: Align(0x1234, 0x200) is
    // 0x1400.
    const uint64_t aligned = (value + alignment - 1) / alignment * alignment;
    if (aligned > UINT32_MAX) throw EResourceError("the image would grow beyond 4 GiB");
    return static_cast<uint32_t>(aligned);
}

bool PowerOfTwo(uint32_t value) {
    // A power of two has one bit set, so clearing its lowest set bit leaves 0.
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

PeImage::PeImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
    const ByteReader in(bytes_, "the program's headers");
    if (bytes_.size() < 2 || in.U16(0) != 0x5A4D) throw EResourceError("it is not a Windows program (no MZ)");
    // The field at 0x3C gives the PE header's offset; a value past the file makes the next read
    // raise.
    const size_t pe = in.U32(0x3C);
    if (in.U32(pe) != 0x4550) throw EResourceError("it is not a Windows program (no PE signature)");
    const uint16_t sectionCount = in.U16(pe + 6);
    symbolTable_ = in.U32(pe + 12);
    const uint16_t optionalSize = in.U16(pe + 20);
    optionalHeader_ = pe + 24;
    const uint16_t magic = in.U16(optionalHeader_);
    if (magic != kPe32Magic && magic != kPe32PlusMagic)
        throw EResourceError("its optional header is of no known kind");
    pe32Plus_ = magic == kPe32PlusMagic;
    sectionAlignment_ = in.U32(optionalHeader_ + 32);
    fileAlignment_ = in.U32(optionalHeader_ + 36);
    checksumOffset_ = optionalHeader_ + 64;
    // A full PE32 table of 16 directories ends 92 + 4 + 16 * 8 = 224 bytes into the optional
    // header, and a PE32+ table 16 bytes later; the check below refuses a count the optional
    // header cannot hold.
    const size_t countOffset = optionalHeader_ + (pe32Plus_ ? 108 : 92);
    directoryCount_ = in.U32(countOffset);
    if (countOffset + 4 + size_t{directoryCount_} * 8 > optionalHeader_ + optionalSize ||
        directoryCount_ > 16)
        throw EResourceError("its data directories do not fit its optional header");
    if (!PowerOfTwo(fileAlignment_) || !PowerOfTwo(sectionAlignment_) || fileAlignment_ > sectionAlignment_)
        throw EResourceError("its section alignments are not sound");
    if (sectionCount == 0 || sectionCount > kMostSections)
        throw EResourceError("its section count is not sound");

    const size_t table = optionalHeader_ + optionalSize;
    for (size_t i = 0; i < sectionCount; ++i) {
        const size_t at = table + i * kSectionHeaderSize;
        Section section;
        const std::vector<uint8_t> name = in.Bytes(at, 8);
        // A name filling all eight bytes has no zero, so find stops at the end and keeps all
        // eight.
        section.name.assign(name.begin(), std::find(name.begin(), name.end(), 0));
        section.virtualSize = in.U32(at + 8);
        section.virtualAddress = in.U32(at + 12);
        section.rawSize = in.U32(at + 16);
        section.rawPointer = in.U32(at + 20);
        section.headerOffset = at;
        if (section.rawSize > 0 && !in.Holds(section.rawPointer, section.rawSize))
            throw EResourceError("its section " + section.name + " lies beyond the end of the file");
        sections_.push_back(section);
    }
}

size_t PeImage::DirectoryOffset(int index) const {
    return optionalHeader_ + (pe32Plus_ ? 112 : 96) + static_cast<size_t>(index) * 8;
}

DataDirectory PeImage::Directory(int index) const {
    if (static_cast<uint32_t>(index) >= directoryCount_) return {};
    const ByteReader in(bytes_, "the program's headers");
    return {in.U32(DirectoryOffset(index)), in.U32(DirectoryOffset(index) + 4)};
}

const Section* PeImage::SectionAt(uint32_t rva) const {
    for (const Section& section : sections_) {
        // A section spans the larger of its two sizes; subtracting before comparing avoids
        // overflow, and the first match in header order wins.
        const uint32_t extent = std::max(section.virtualSize, section.rawSize);
        if (rva >= section.virtualAddress && rva - section.virtualAddress < extent) return &section;
    }
    return nullptr;
}

std::vector<uint8_t> PeImage::ReadRva(uint32_t rva, uint32_t size) const {
    const Section* section = SectionAt(rva);
    const uint32_t offset = section ? rva - section->virtualAddress : 0;
    // offset is checked against rawSize before the subtraction, so the subtraction cannot wrap; an
    // RVA inside only the virtual size fails here because its bytes are not in the file.
    if (!section || offset > section->rawSize || size > section->rawSize - offset)
        throw EResourceError("the data at RVA " + std::to_string(rva) + " lies outside the file's sections");
    return ByteReader(bytes_, "the section " + section->name).Bytes(section->rawPointer + offset, size);
}

const Section& PeImage::ResourceSection() const {
    const DataDirectory resources = Directory(kResourceDirectory);
    const Section* section = resources.rva ? SectionAt(resources.rva) : nullptr;
    if (!section) throw EResourceError("it has no resource section");
    if (section->virtualAddress != resources.rva)
        throw EResourceError("its resource directory does not start its section " + section->name);
    return *section;
}

void PeImage::RequirePlainProgram() const {
    if (Directory(kCertificateDirectory).rva != 0 || Directory(kCertificateDirectory).size != 0)
        throw EResourceError("it is signed (it carries a certificate table): use the stub as it was built");
    if (symbolTable_ != 0) throw EResourceError("it carries a symbol table: use the stripped stub");
    // Computed in 64 bits so rawPointer + rawSize cannot wrap; any byte past the furthest section
    // end counts as trailing data.
    uint64_t end = 0;
    for (const Section& section : sections_)
        end = std::max<uint64_t>(end, uint64_t{section.rawPointer} + section.rawSize);
    if (end < bytes_.size())
        throw EResourceError("it carries " + std::to_string(bytes_.size() - end) +
                             " bytes after its last section: use the stub as it was built");
}

std::vector<uint8_t> PeImage::WithResourceSection(const std::vector<uint8_t>& contents) const {
    RequirePlainProgram();
    const Section& resources = ResourceSection();
    const DataDirectory relocations = Directory(kRelocationDirectory);

    std::vector<Section> moved;
    for (const Section& section : sections_) {
        // Earlier sections keep their place, so their file data must lie before the resource data,
        // which is cut off below.
        if (section.virtualAddress < resources.virtualAddress) {
            if (section.rawSize > 0 && section.rawPointer >= resources.rawPointer)
                throw EResourceError("its section " + section.name +
                                     " lies behind the resources in the file");
            continue;
        }
        if (&section == &resources) continue;
        // A later section may only be the one holding the relocation directory, and its file data
        // must follow the old resources; max(virtualSize, 1u) lets a zero virtual size still count
        // the section's start.
        const bool holdsRelocations =
            relocations.rva >= section.virtualAddress &&
            relocations.rva - section.virtualAddress < std::max(section.virtualSize, 1u);
        if (!holdsRelocations || section.rawPointer < resources.rawPointer + resources.rawSize)
            throw EResourceError("its section " + section.name + " follows the resources and cannot move");
        moved.push_back(section);
    }
    std::sort(moved.begin(), moved.end(),
              [](const Section& a, const Section& b) { return a.virtualAddress < b.virtualAddress; });
    for (int index = 0; index < static_cast<int>(directoryCount_); ++index) {
        if (index == kResourceDirectory || index == kRelocationDirectory || index == kCertificateDirectory)
            continue;
        // Only the relocation directory is rebased, so every other directory must point before the
        // resources.
        if (Directory(index).rva >= resources.virtualAddress)
            throw EResourceError("its data directory " + std::to_string(index) +
                                 " lies behind the resources");
    }

    std::vector<uint8_t> out(bytes_.begin(), bytes_.begin() + resources.rawPointer);
    out.insert(out.end(), contents.begin(), contents.end());
    // The contents are zero-padded to the file alignment: 0x1234 bytes with alignment 0x200 take
    // 0x1400.
    const uint32_t rawSize = Align(contents.size(), fileAlignment_);
    out.resize(size_t{resources.rawPointer} + rawSize);
    PutU32(out, resources.headerOffset + 8, static_cast<uint32_t>(contents.size()));
    PutU32(out, resources.headerOffset + 16, rawSize);
    PutU32(out, DirectoryOffset(kResourceDirectory) + 4, static_cast<uint32_t>(contents.size()));

    // Resources at 0x5000 with 0x1234 bytes put the next section at 0x7000; with nothing to move,
    // this is also the image size.
    uint32_t nextAddress = Align(uint64_t{resources.virtualAddress} + contents.size(), sectionAlignment_);
    uint32_t imageEnd = nextAddress;
    for (const Section& section : moved) {
        const uint32_t rawPointer = section.rawSize > 0 ? static_cast<uint32_t>(out.size()) : 0;
        out.insert(out.end(), bytes_.begin() + section.rawPointer,
                   bytes_.begin() + section.rawPointer + section.rawSize);
        PutU32(out, section.headerOffset + 12, nextAddress);
        PutU32(out, section.headerOffset + 20, rawPointer);
        // The relocation directory keeps its offset in its section: 0x200 into a section moved
        // from 0x8000 to 0x7000 gives 0x7200.
        if (relocations.rva >= section.virtualAddress)
            PutU32(out, DirectoryOffset(kRelocationDirectory),
                   relocations.rva - section.virtualAddress + nextAddress);
        imageEnd =
            Align(uint64_t{nextAddress} + std::max(section.virtualSize, section.rawSize), sectionAlignment_);
        nextAddress = imageEnd;
    }

    const ByteReader in(bytes_, "the program's headers");
    PutU32(out, optionalHeader_ + 56, imageEnd);
    const bool initializedData = (in.U32(resources.headerOffset + 36) & kInitializedData) != 0;
    // The initialized-data total swaps the old raw size for the new one only when the resource
    // section is flagged as initialized data; 32-bit arithmetic wraps modulo 2^32, so subtracting
    // first still gives the right sum when it fits.
    if (initializedData)
        PutU32(out, optionalHeader_ + 8, in.U32(optionalHeader_ + 8) - resources.rawSize + rawSize);
    // A checksum of 0 stays 0; otherwise it is recomputed over the finished output.
    if (in.U32(checksumOffset_) != 0) PutU32(out, checksumOffset_, PeChecksum(out, checksumOffset_));
    return out;
}

// Adds the file as little-endian 16-bit words, folding each carry into the low 16 bits and
// skipping the checksum's two words, then adds the length. For bytes 01 02 03, 0x0201 + 0x0003 =
// 0x0204, and adding the length 3 gives 0x0207.
uint32_t PeChecksum(const std::vector<uint8_t>& bytes, size_t checksumOffset) {
    uint64_t sum = 0;
    for (size_t at = 0; at < bytes.size(); at += 2) {
        if (at == checksumOffset || at == checksumOffset + 2) continue;
        // An odd last byte counts as a word with a zero high byte.
        const uint32_t word = bytes[at] | (at + 1 < bytes.size() ? bytes[at + 1] << 8 : 0);
        sum += word;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint32_t>(sum + bytes.size());
}

} // namespace ss::pe
