#pragma once
// The headers of a PE image (Windows executable) that the package code looks at: where the optional
// header lies, its kind, and the machine the image was built for.
#include <cstdint>
#include <optional>

namespace ss {

class Stream;

inline constexpr uint16_t kPe32 = 0x10B;     // optional header of a 32-bit image
inline constexpr uint16_t kPe32Plus = 0x20B; // optional header of a 64-bit image
inline constexpr uint16_t kMachineI386 = 0x14C;
inline constexpr uint16_t kMachineAmd64 = 0x8664;

struct PeHeaders {
    uint16_t machine = 0;
    uint16_t kind = 0;          // kPe32 or kPe32Plus
    int64_t optionalHeader = 0; // file offset of the optional header
    uint16_t optionalSize = 0;  // its size as the COFF header gives it
};

// The headers when the stream starts with "MZ", points to "PE\0\0" and has an optional header of a known
// kind; anything else, a cut file included, gives nothing. Reads only within the stream.
std::optional<PeHeaders> ReadPeHeaders(Stream& stream);

// Reads exactly `count` bytes at `position`; false when they are not all within the stream's `size`.
bool ReadExactlyAt(Stream& stream, int64_t size, int64_t position, void* buffer, int32_t count);

// A little-endian field at `position`; nothing when it is not all within the stream's `size`.
std::optional<uint16_t> ReadU16At(Stream& stream, int64_t size, int64_t position);
std::optional<uint32_t> ReadU32At(Stream& stream, int64_t size, int64_t position);

} // namespace ss
