#include "install/package/PeHeaders.h"

#include <cstring>

#include "install/package/LittleEndian.h"
#include "platform/core/Stream.h"

namespace ss {

namespace {

constexpr int64_t kNewHeaderPointer = 0x3C; // e_lfanew in the DOS header
constexpr int64_t kFileHeaderSize = 20;     // the COFF header after the "PE\0\0" signature
constexpr int64_t kSizeOfOptionalHeader = 16;

std::optional<uint16_t> Read16(Stream& stream, int64_t size, int64_t position) {
    uint8_t bytes[2];
    if (!ReadExactlyAt(stream, size, position, bytes, 2)) return std::nullopt;
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

} // namespace

bool ReadExactlyAt(Stream& stream, int64_t size, int64_t position, void* buffer, int32_t count) {
    if (position < 0 || position > size - count) return false;
    if (stream.Seek(position, SeekOrigin::Begin) != position) return false;
    return stream.Read(buffer, count) == count;
}

std::optional<PeHeaders> ReadPeHeaders(Stream& stream) {
    const int64_t size = stream.Size();
    uint8_t magic[2];
    if (!ReadExactlyAt(stream, size, 0, magic, 2) || std::memcmp(magic, "MZ", 2) != 0) return std::nullopt;
    uint8_t pointer[4];
    if (!ReadExactlyAt(stream, size, kNewHeaderPointer, pointer, 4)) return std::nullopt;
    const int64_t peHeader = static_cast<uint32_t>(DecodeInt32(pointer));
    uint8_t signature[4];
    if (!ReadExactlyAt(stream, size, peHeader, signature, 4) || std::memcmp(signature, "PE\0\0", 4) != 0) {
        return std::nullopt;
    }
    const int64_t fileHeader = peHeader + 4;
    PeHeaders headers;
    headers.optionalHeader = fileHeader + kFileHeaderSize;
    const std::optional<uint16_t> machine = Read16(stream, size, fileHeader);
    const std::optional<uint16_t> optionalSize = Read16(stream, size, fileHeader + kSizeOfOptionalHeader);
    const std::optional<uint16_t> kind = Read16(stream, size, headers.optionalHeader);
    if (!machine || !optionalSize || !kind || (*kind != kPe32 && *kind != kPe32Plus)) return std::nullopt;
    headers.machine = *machine;
    headers.kind = *kind;
    headers.optionalSize = *optionalSize;
    return headers;
}

} // namespace ss
