/*
 * Locates a PE image's COFF and optional headers by following the DOS header's e_lfanew pointer,
 * reading every field through bounds-checked helpers. ReadPeHeaders takes the stream size once and
 * passes it to each read, so a field past the end yields nothing instead of a short read.
 */
#include "install/package/PeHeaders.h"

#include <cstring>

#include "platform/core/LittleEndian.h"
#include "platform/core/Stream.h"

namespace ss {

namespace {

constexpr int64_t kNewHeaderPointer = 0x3C; // e_lfanew in the DOS header
constexpr int64_t kFileHeaderSize = 20;     // the COFF header after the "PE\0\0" signature
// Offset of SizeOfOptionalHeader within the COFF header, after Machine, NumberOfSections,
// TimeDateStamp, PointerToSymbolTable and NumberOfSymbols.
constexpr int64_t kSizeOfOptionalHeader = 16;

} // namespace

bool ReadExactlyAt(Stream& stream, int64_t size, int64_t position, void* buffer, int32_t count) {
    // Written as position > size - count rather than position + count > size, so a huge position
    // cannot overflow; e.g. size 100 and count 4 accept positions 0 to 96.
    if (position < 0 || position > size - count) return false;
    if (stream.Seek(position, SeekOrigin::Begin) != position) return false;
    return stream.Read(buffer, count) == count;
}

std::optional<uint16_t> ReadU16At(Stream& stream, int64_t size, int64_t position) {
    uint8_t bytes[2];
    if (!ReadExactlyAt(stream, size, position, bytes, 2)) return std::nullopt;
    return DecodeUInt16(bytes);
}

std::optional<uint32_t> ReadU32At(Stream& stream, int64_t size, int64_t position) {
    uint8_t bytes[4];
    if (!ReadExactlyAt(stream, size, position, bytes, 4)) return std::nullopt;
    return DecodeUInt32(bytes);
}

std::optional<PeHeaders> ReadPeHeaders(Stream& stream) {
    const int64_t size = stream.Size();
    uint8_t magic[2];
    if (!ReadExactlyAt(stream, size, 0, magic, 2) || std::memcmp(magic, "MZ", 2) != 0) return std::nullopt;
    const std::optional<uint32_t> pointer = ReadU32At(stream, size, kNewHeaderPointer);
    if (!pointer) return std::nullopt;
    const int64_t peHeader = *pointer;
    uint8_t signature[4];
    if (!ReadExactlyAt(stream, size, peHeader, signature, 4) || std::memcmp(signature, "PE\0\0", 4) != 0) {
        return std::nullopt;
    }
    const int64_t fileHeader = peHeader + 4;
    PeHeaders headers;
    // The optional header follows the 4-byte signature and the 20-byte COFF header: for e_lfanew
    // 0x80 it starts at 0x98.
    headers.optionalHeader = fileHeader + kFileHeaderSize;
    const std::optional<uint16_t> machine = ReadU16At(stream, size, fileHeader);
    const std::optional<uint16_t> optionalSize = ReadU16At(stream, size, fileHeader + kSizeOfOptionalHeader);
    const std::optional<uint16_t> kind = ReadU16At(stream, size, headers.optionalHeader);
    if (!machine || !optionalSize || !kind || (*kind != kPe32 && *kind != kPe32Plus)) return std::nullopt;
    headers.machine = *machine;
    headers.kind = *kind;
    headers.optionalSize = *optionalSize;
    return headers;
}

} // namespace ss
