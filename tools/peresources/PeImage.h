#pragma once
// A PE image (PE32 or PE32+) held in memory: its sections and data directories, the bytes behind an RVA,
// and the image with its resource section replaced. Only the layout is read; code is never touched.
#include <cstdint>
#include <string>
#include <vector>

namespace ss::pe {

inline constexpr int kResourceDirectory = 2;
inline constexpr int kCertificateDirectory = 4;
inline constexpr int kRelocationDirectory = 5;

struct DataDirectory {
    uint32_t rva = 0;
    uint32_t size = 0;
};

struct Section {
    std::string name;
    uint32_t virtualSize = 0;
    uint32_t virtualAddress = 0;
    uint32_t rawSize = 0;
    uint32_t rawPointer = 0;
    size_t headerOffset = 0; // where its section header lies in the file
};

class PeImage {
public:
    // Parses the headers; raises EResourceError for a file that is not a sound PE image.
    explicit PeImage(std::vector<uint8_t> bytes);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    bool IsPe32Plus() const { return pe32Plus_; }
    DataDirectory Directory(int index) const;
    const std::vector<Section>& Sections() const { return sections_; }
    uint32_t SectionAlignment() const { return sectionAlignment_; }
    // `size` bytes at `rva`, all within one section's file data; raises EResourceError otherwise.
    std::vector<uint8_t> ReadRva(uint32_t rva, uint32_t size) const;

    // The image with the resource section's contents replaced by `contents`, laid out for the section's
    // unchanged address. The sections after it (only the base relocations may follow) move as they are;
    // sizes, directories and the checksum follow. Raises EResourceError for an image that is not a plain
    // program as a linker writes it: signed, with data after its last section, or with other sections
    // after its resources.
    std::vector<uint8_t> WithResourceSection(const std::vector<uint8_t>& contents) const;

    // The section that holds the resource directory, which must start it.
    const Section& ResourceSection() const;

private:
    const Section* SectionAt(uint32_t rva) const;
    size_t DirectoryOffset(int index) const;
    void RequirePlainProgram() const;

    std::vector<uint8_t> bytes_;
    bool pe32Plus_ = false;
    size_t optionalHeader_ = 0;
    size_t checksumOffset_ = 0;
    uint32_t directoryCount_ = 0;
    uint32_t fileAlignment_ = 0;
    uint32_t sectionAlignment_ = 0;
    uint32_t symbolTable_ = 0;
    std::vector<Section> sections_; // in header order
};

// The PE checksum of `bytes` as the loader and imagehlp compute it, skipping the field at `checksumOffset`.
uint32_t PeChecksum(const std::vector<uint8_t>& bytes, size_t checksumOffset);

} // namespace ss::pe
