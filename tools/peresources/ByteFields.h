#pragma once
// Fields of PE images, resources and icon files held in memory: a reader that refuses to leave its bytes,
// and writers that put or append, in the byte order of platform/core/LittleEndian.h.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/LittleEndian.h"
#include "tools/peresources/ResourceError.h"

namespace ss::pe {

class ByteReader {
public:
    // `what` names the bytes in the message when a read would leave them.
    ByteReader(const std::vector<uint8_t>& bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}

    uint8_t U8(size_t at) const { return Span(at, 1)[0]; }
    uint16_t U16(size_t at) const { return DecodeUInt16(Span(at, 2)); }
    uint32_t U32(size_t at) const { return DecodeUInt32(Span(at, 4)); }
    std::vector<uint8_t> Bytes(size_t at, size_t count) const {
        const uint8_t* p = Span(at, count);
        return {p, p + count};
    }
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
    EncodeUInt16(value, out.data() + at);
}

inline void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    EncodeUInt32(value, out.data() + at);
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
    out.resize((out.size() + alignment - 1) / alignment * alignment);
}

} // namespace ss::pe
