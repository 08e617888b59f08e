#include "platform/unwind/FrameTable.h"

#include <cstring>

namespace ss::unwind {

namespace {

// Pointer encodings (DW_EH_PE_*): the low four bits give the format, the next three what it is relative to.
constexpr unsigned char kOmitted = 0xff;
constexpr unsigned char kFormatBits = 0x0f;
constexpr unsigned char kRelativeBits = 0x70;
constexpr unsigned char kIndirect = 0x80;
enum Format : unsigned char {
    kNative = 0x00,
    kUleb128 = 0x01,
    kUdata2 = 0x02,
    kUdata4 = 0x03,
    kUdata8 = 0x04,
    kSleb128 = 0x09,
    kSdata2 = 0x0a,
    kSdata4 = 0x0b,
    kSdata8 = 0x0c,
};
enum Relative : unsigned char { kToPc = 0x10, kAligned = 0x50 };

class Reader {
public:
    explicit Reader(const unsigned char* at) : at_(at) {}
    const unsigned char* At() const { return at_; }
    void Skip(std::size_t bytes) { at_ += bytes; }

    template <class T> T Fixed() {
        T value;
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::uintptr_t Uleb128() { return Leb128().value; }
    std::intptr_t Sleb128() {
        const Leb leb = Leb128();
        std::uintptr_t value = leb.value;
        if (leb.shift < 8 * sizeof value && (leb.lastByte & 0x40)) value |= ~std::uintptr_t(0) << leb.shift;
        return static_cast<std::intptr_t>(value);
    }

    // An encoded pointer, not followed when indirect. None for a format this reader does not know.
    std::optional<std::uintptr_t> Pointer(unsigned char encoding) {
        if (encoding == kAligned) {
            const std::uintptr_t misalignment = reinterpret_cast<std::uintptr_t>(at_) % sizeof(void*);
            if (misalignment) at_ += sizeof(void*) - misalignment;
            return Fixed<std::uintptr_t>();
        }
        const unsigned char* field = at_;
        std::uintptr_t value;
        switch (encoding & kFormatBits) {
        case kNative: value = Fixed<std::uintptr_t>(); break;
        case kUleb128: value = Uleb128(); break;
        case kUdata2: value = Fixed<std::uint16_t>(); break;
        case kUdata4: value = Fixed<std::uint32_t>(); break;
        case kUdata8: value = static_cast<std::uintptr_t>(Fixed<std::uint64_t>()); break;
        case kSleb128: value = static_cast<std::uintptr_t>(Sleb128()); break;
        case kSdata2: value = static_cast<std::uintptr_t>(Fixed<std::int16_t>()); break;
        case kSdata4: value = static_cast<std::uintptr_t>(Fixed<std::int32_t>()); break;
        case kSdata8: value = static_cast<std::uintptr_t>(Fixed<std::int64_t>()); break;
        default: return std::nullopt;
        }
        // Zero stays zero: it marks a removed function.
        if (value != 0 && (encoding & kRelativeBits) == kToPc)
            value += reinterpret_cast<std::uintptr_t>(field);
        return value;
    }

private:
    struct Leb {
        std::uintptr_t value;
        unsigned shift;
        unsigned char lastByte;
    };
    // The bits of a LEB128 number; the signed reading extends the sign from the last byte.
    Leb Leb128() {
        Leb leb{0, 0, 0};
        do {
            leb.lastByte = *at_++;
            if (leb.shift < 8 * sizeof leb.value)
                leb.value |= std::uintptr_t(leb.lastByte & 0x7f) << leb.shift;
            leb.shift += 7;
        } while (leb.lastByte & 0x80);
        return leb;
    }

    const unsigned char* at_;
};

// How the frame description entries of a common information entry encode their addresses: the 'R'
// item of its augmentation, read as the GCC run time reads it (an item it does not know ends the search).
std::optional<unsigned char> AddressEncoding(const unsigned char* cie) {
    Reader reader(cie + 8); // past the length and the CIE id
    const unsigned char version = reader.Fixed<unsigned char>();
    const char* augmentation = reinterpret_cast<const char*>(reader.At());
    reader.Skip(std::strlen(augmentation) + 1);
    if (version >= 4) {
        if (reader.Fixed<unsigned char>() != sizeof(void*) || reader.Fixed<unsigned char>() != 0)
            return std::nullopt;
    }
    if (augmentation[0] != 'z') return kNative;
    reader.Uleb128(); // code alignment
    reader.Sleb128(); // data alignment
    if (version == 1)
        reader.Skip(1);
    else
        reader.Uleb128(); // return address column
    reader.Uleb128();     // augmentation data length
    for (const char* item = augmentation + 1;; ++item) {
        switch (*item) {
        case 'R': return reader.Fixed<unsigned char>();
        case 'P': {
            const unsigned char personality = reader.Fixed<unsigned char>() & ~kIndirect;
            if (!reader.Pointer(personality)) return std::nullopt;
            break;
        }
        case 'L':
        case 'B': reader.Skip(1); break;
        default: return kNative;
        }
    }
}

std::size_t EncodedSize(unsigned char encoding) {
    switch (encoding & kFormatBits) {
    case kUdata2:
    case kSdata2: return 2;
    case kUdata4:
    case kSdata4: return 4;
    case kUdata8:
    case kSdata8: return 8;
    default: return sizeof(void*);
    }
}

} // namespace

std::optional<FrameRecord> FindFrameRecord(const unsigned char* table, std::uintptr_t pc) noexcept {
    const unsigned char* cie = nullptr;
    std::optional<unsigned char> encoding;
    for (Reader record(table);;) {
        const unsigned char* entry = record.At();
        const std::uint32_t length = record.Fixed<std::uint32_t>();
        if (length == 0) return std::nullopt;
        const unsigned char* next = entry + sizeof length + length;
        const unsigned char* idField = record.At();
        const std::uint32_t cieOffset = record.Fixed<std::uint32_t>();
        if (cieOffset != 0) { // a frame description entry; its CIE lies `cieOffset` bytes before this field
            const unsigned char* ownCie = idField - cieOffset;
            if (ownCie != cie) {
                cie = ownCie;
                encoding = AddressEncoding(cie);
            }
            if (encoding && *encoding != kOmitted) {
                const std::optional<std::uintptr_t> start = record.Pointer(*encoding);
                const std::optional<std::uintptr_t> range = record.Pointer(*encoding & kFormatBits);
                const std::size_t size = EncodedSize(*encoding);
                const std::uintptr_t mask =
                    size < sizeof(void*) ? (std::uintptr_t(1) << (8 * size)) - 1 : ~std::uintptr_t(0);
                if (start && range && (*start & mask) != 0 && pc - *start < *range)
                    return FrameRecord{entry, *start};
            }
        }
        record = Reader(next);
    }
}

} // namespace ss::unwind
