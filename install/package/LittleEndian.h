/*
 * Converts an int32 to and from four bytes, lowest byte first.
 */
#pragma once
// The package's int32 byte order, independent of the machine's.
#include <cstdint>

namespace ss {

inline int32_t DecodeInt32(const uint8_t bytes[4]) {
    // Shifts in uint32 so they stay defined. Bytes 78 56 34 12 give 0x12345678, and a last byte of
    // 0x80 or more gives a negative value.
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 |
                                static_cast<uint32_t>(bytes[3]) << 24);
}

// -1 becomes four 0xFF bytes.
inline void EncodeInt32(int32_t value, uint8_t bytes[4]) {
    const auto v = static_cast<uint32_t>(value);
    bytes[0] = static_cast<uint8_t>(v);
    bytes[1] = static_cast<uint8_t>(v >> 8);
    bytes[2] = static_cast<uint8_t>(v >> 16);
    bytes[3] = static_cast<uint8_t>(v >> 24);
}

} // namespace ss
