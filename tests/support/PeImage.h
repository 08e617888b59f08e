#pragma once
// Small PE images for the signed-file tests, the sweep and the fuzz seeds: just the headers the certificate
// lookup reads, and a signer's certificate table appended as osslsigncode and signtool append it.
#include <cstdint>
#include <cstring>
#include <vector>

namespace ss::test {

enum class PeKind { Pe32, Pe32Plus };

inline void Put16(std::vector<uint8_t>& image, size_t at, uint16_t value) {
    image[at] = static_cast<uint8_t>(value);
    image[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void Put32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline constexpr size_t kPeHeader = 0x80;                     // e_lfanew of the images made here
inline constexpr size_t kOptionalHeader = kPeHeader + 4 + 20; // after "PE\0\0" and the COFF header

// Offset of NumberOfRvaAndSizes, which the data directory follows: the 64-bit layout has wider fields
// before it.
inline size_t DirectoryCountAt(PeKind kind) {
    return kOptionalHeader + (kind == PeKind::Pe32 ? 92 : 108);
}

// Offset of the optional header's security entry (virtual address, then size).
inline size_t SecurityEntry(PeKind kind) {
    return DirectoryCountAt(kind) + 4 + 4 * 8;
}

// DOS header, "PE\0\0", COFF header and an optional header with 16 directory entries, then `bodySize`
// bytes standing in for the sections.
inline std::vector<uint8_t> MinimalPe(PeKind kind = PeKind::Pe32, size_t bodySize = 301) {
    const uint16_t optionalSize = kind == PeKind::Pe32 ? 224 : 240;
    std::vector<uint8_t> image(kOptionalHeader + optionalSize + bodySize, 0x90);
    std::memset(image.data(), 0, kOptionalHeader + optionalSize);
    image[0] = 'M';
    image[1] = 'Z';
    Put32(image, 0x3C, kPeHeader);
    std::memcpy(&image[kPeHeader], "PE\0\0", 4);
    Put16(image, kPeHeader + 4, kind == PeKind::Pe32 ? 0x014C : 0x8664);
    Put16(image, kPeHeader + 4 + 16, optionalSize);
    Put16(image, kOptionalHeader, kind == PeKind::Pe32 ? 0x10B : 0x20B);
    Put32(image, DirectoryCountAt(kind), 16);
    return image;
}

// What a signer does: zero bytes up to a multiple of 8, then the certificate table (a WIN_CERTIFICATE
// header and `tableSize` - 8 bytes of signature), named by the security entry.
inline std::vector<uint8_t> Signed(std::vector<uint8_t> image, PeKind kind = PeKind::Pe32,
                                   uint32_t tableSize = 1024) {
    image.resize((image.size() + 7) / 8 * 8, 0);
    const auto offset = static_cast<uint32_t>(image.size());
    image.resize(image.size() + tableSize, 0x30);
    Put32(image, offset, tableSize);
    Put16(image, offset + 4, 0x0200); // WIN_CERT_REVISION_2_0
    Put16(image, offset + 6, 0x0002); // WIN_CERT_TYPE_PKCS_SIGNED_DATA
    Put32(image, SecurityEntry(kind), offset);
    Put32(image, SecurityEntry(kind) + 4, tableSize);
    return image;
}

} // namespace ss::test
