#pragma once
// Little-endian fields of the binary formats the programs read and write (the package, PE images, icon
// and album files), whatever the machine's own byte order.
#include <cstdint>

namespace ss {

inline uint16_t DecodeUInt16(const uint8_t bytes[2]) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t DecodeUInt32(const uint8_t bytes[4]) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

inline int32_t DecodeInt32(const uint8_t bytes[4]) {
    return static_cast<int32_t>(DecodeUInt32(bytes));
}

inline void EncodeUInt16(uint16_t value, uint8_t bytes[2]) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

inline void EncodeUInt32(uint32_t value, uint8_t bytes[4]) {
    EncodeUInt16(static_cast<uint16_t>(value), bytes);
    EncodeUInt16(static_cast<uint16_t>(value >> 16), bytes + 2);
}

inline void EncodeInt32(int32_t value, uint8_t bytes[4]) {
    EncodeUInt32(static_cast<uint32_t>(value), bytes);
}

} // namespace ss
