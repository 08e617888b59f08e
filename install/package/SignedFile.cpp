/*
 * Finds an Authenticode certificate table by reading the PE headers, then the data directory's
 * entry count and security entry. The entry is accepted only when it lies inside the declared
 * optional header and its table ends at the file's last byte.
 */
#include "install/package/SignedFile.h"

#include "install/package/PeHeaders.h"
#include "platform/core/Stream.h"

namespace ss {

namespace {

constexpr uint32_t kSecurityEntry = 4;
constexpr int64_t kDirectoryEntrySize = 8;

} // namespace

std::optional<CertificateTable> FindCertificateTable(Stream& stream) {
    const std::optional<PeHeaders> headers = ReadPeHeaders(stream);
    if (!headers) return std::nullopt;
    const int64_t size = stream.Size();
    const int64_t optionalHeader = headers->optionalHeader;

    // NumberOfRvaAndSizes directly precedes the data directory; both sit further on in the 64-bit layout.
    const int64_t entryCountAt = optionalHeader + (headers->kind == kPe32 ? 92 : 108);
    const int64_t directory = entryCountAt + 4;
    // Security is entry 4, eight bytes each: for a PE32 image the entry sits at optional header +
    // 96 + 32 = +128.
    const int64_t entryAt = directory + kSecurityEntry * kDirectoryEntrySize;
    const std::optional<uint32_t> entryCount = ReadU32At(stream, size, entryCountAt);
    if (!entryCount || *entryCount <= kSecurityEntry) return std::nullopt;
    if (entryAt + kDirectoryEntrySize > optionalHeader + headers->optionalSize) return std::nullopt;

    const std::optional<uint32_t> offset = ReadU32At(stream, size, entryAt);
    const std::optional<uint32_t> length = ReadU32At(stream, size, entryAt + 4);
    if (!offset || !length || *offset == 0 || *length == 0) return std::nullopt;
    // Summed in 64 bits so the total cannot wrap; e.g. offset 0x1000 and length 0x200 need a
    // 0x1200-byte file.
    if (int64_t{*offset} + *length != size) return std::nullopt;
    return CertificateTable{*offset, *length};
}

} // namespace ss
