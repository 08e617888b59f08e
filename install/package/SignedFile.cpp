#include "install/package/SignedFile.h"

#include <cstring>

#include "install/package/LittleEndian.h"
#include "platform/core/Stream.h"

namespace ss {

namespace {

constexpr int64_t kNewHeaderPointer = 0x3C;   // e_lfanew in the DOS header
constexpr int64_t kFileHeaderSize = 20;       // the COFF header after the "PE\0\0" signature
constexpr int64_t kSizeOfOptionalHeader = 16; // within the COFF header
constexpr uint16_t kPe32 = 0x10B;
constexpr uint16_t kPe32Plus = 0x20B;
constexpr uint32_t kSecurityEntry = 4;
constexpr int64_t kDirectoryEntrySize = 8;

// Reads exactly `count` bytes at `position` of a stream of `size` bytes; false when they are not all there.
bool ReadAt(Stream& stream, int64_t size, int64_t position, void* buffer, int32_t count) {
    if (position < 0 || position > size - count) return false;
    if (stream.Seek(position, SeekOrigin::Begin) != position) return false;
    return stream.Read(buffer, count) == count;
}

std::optional<uint32_t> Read32(Stream& stream, int64_t size, int64_t position) {
    uint8_t bytes[4];
    if (!ReadAt(stream, size, position, bytes, 4)) return std::nullopt;
    return static_cast<uint32_t>(DecodeInt32(bytes));
}

std::optional<uint16_t> Read16(Stream& stream, int64_t size, int64_t position) {
    uint8_t bytes[2];
    if (!ReadAt(stream, size, position, bytes, 2)) return std::nullopt;
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

} // namespace

std::optional<CertificateTable> FindCertificateTable(Stream& stream) {
    const int64_t size = stream.Size();
    uint8_t magic[2];
    if (!ReadAt(stream, size, 0, magic, 2) || std::memcmp(magic, "MZ", 2) != 0) return std::nullopt;

    const std::optional<uint32_t> peHeader = Read32(stream, size, kNewHeaderPointer);
    if (!peHeader) return std::nullopt;
    uint8_t signature[4];
    if (!ReadAt(stream, size, *peHeader, signature, 4) || std::memcmp(signature, "PE\0\0", 4) != 0) {
        return std::nullopt;
    }
    const int64_t fileHeader = int64_t{*peHeader} + 4;
    const int64_t optionalHeader = fileHeader + kFileHeaderSize;
    const std::optional<uint16_t> optionalSize = Read16(stream, size, fileHeader + kSizeOfOptionalHeader);
    const std::optional<uint16_t> kind = Read16(stream, size, optionalHeader);
    if (!optionalSize || !kind || (*kind != kPe32 && *kind != kPe32Plus)) return std::nullopt;

    // NumberOfRvaAndSizes directly precedes the data directory; both sit further on in the 64-bit layout.
    const int64_t entryCountAt = optionalHeader + (*kind == kPe32 ? 92 : 108);
    const int64_t directory = entryCountAt + 4;
    const int64_t entryAt = directory + kSecurityEntry * kDirectoryEntrySize;
    const std::optional<uint32_t> entryCount = Read32(stream, size, entryCountAt);
    if (!entryCount || *entryCount <= kSecurityEntry) return std::nullopt;
    if (entryAt + kDirectoryEntrySize > optionalHeader + *optionalSize) return std::nullopt;

    const std::optional<uint32_t> offset = Read32(stream, size, entryAt);
    const std::optional<uint32_t> length = Read32(stream, size, entryAt + 4);
    if (!offset || !length || *offset == 0 || *length == 0) return std::nullopt;
    if (int64_t{*offset} + *length != size) return std::nullopt;
    return CertificateTable{*offset, *length};
}

} // namespace ss
