/*
 * ByteReader reads little-endian unsigned fields from a vector it refers to but does not own, so
 * the vector must outlive it. Every read goes through Span, which raises EResourceError naming the
 * bytes when a read would run past the end. The free functions write fields: Put overwrites bytes
 * already present, Append grows the vector by zeros and then puts, and AlignTo pads with zeros.
 */
#pragma once
// Little-endian fields of binary formats (PE images, resources, icon files): a reader that refuses to
// leave its bytes, and a writer that appends.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/peresources/ResourceError.h"

namespace ss::pe {

class ByteReader {
public:
    // `what` names the bytes in the message when a read would leave them.
    ByteReader(const std::vector<uint8_t>& bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}

    uint8_t U8(size_t at) const { return Span(at, 1)[0]; }
    uint16_t U16(size_t at) const {
        const uint8_t* p = Span(at, 2);
        // p[1] is promoted to int before the shift, so the high byte is not lost.
        return static_cast<uint16_t>(p[0] | p[1] << 8);
    }
    uint32_t U32(size_t at) const {
        const uint8_t* p = Span(at, 4);
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
    std::vector<uint8_t> Bytes(size_t at, size_t count) const {
        const uint8_t* p = Span(at, count);
        return {p, p + count};
    }
    // Compares count with the room left rather than with at + count, so no sum can wrap: with 10
    // bytes, at 8 and count 4 fail because 4 > 10 - 8.
    bool Holds(size_t at, size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    size_t Size() const { return bytes_.size(); }

private:
    const uint8_t* Span(size_t at, size_t count) const {
        if (!Holds(at, count)) throw EResourceError(what_ + " is cut short");
        return bytes_.data() + at;
    }

    const std::vector<uint8_t>& bytes_;
    std::string what_;
};

inline void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    PutU16(out, at, static_cast<uint16_t>(value));
    PutU16(out, at + 2, static_cast<uint16_t>(value >> 16));
}

inline void AppendU16(std::vector<uint8_t>& out, uint16_t value) {
    out.resize(out.size() + 2);
    PutU16(out, out.size() - 2, value);
}

inline void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    out.resize(out.size() + 4);
    PutU32(out, out.size() - 4, value);
}

inline void AlignTo(std::vector<uint8_t>& out, size_t alignment) {
    // Rounds the size up with zero bytes: 13 with alignment 8 becomes 16, and a size already
    // aligned is unchanged.
    out.resize((out.size() + alignment - 1) / alignment * alignment);
}

} // namespace ss::pe
