#pragma once
// The precision control of the x87 unit, read and loaded with the unit's own instructions: 64-bit Windows
// starts threads at 53-bit significands and its C runtime's _controlfp cannot change the precision there.
#include <cstdint>

#if !defined(__i386__) && !defined(__x86_64__)
#error "the x87 precision control exists on x86 only"
#endif

namespace ss {

enum class X87Precision : std::uint16_t { Single = 0x0000, Double = 0x0200, Extended = 0x0300 };

inline constexpr std::uint16_t kX87PrecisionMask = 0x0300;

inline std::uint16_t X87ControlWord() noexcept {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline X87Precision GetX87Precision() noexcept {
    return static_cast<X87Precision>(X87ControlWord() & kX87PrecisionMask);
}

// Changes the precision bits only; rounding and exception masks stay as they are.
inline void SetX87Precision(X87Precision precision) noexcept {
    const auto word = static_cast<std::uint16_t>((X87ControlWord() & ~kX87PrecisionMask) |
                                                 static_cast<std::uint16_t>(precision));
    asm volatile("fldcw %0" : : "m"(word) : "memory");
}

// 64-bit significands for the guard's lifetime; the precision found is put back afterwards.
class ExtendedPrecision {
public:
    ExtendedPrecision() noexcept : saved_(GetX87Precision()) { SetX87Precision(X87Precision::Extended); }
    ~ExtendedPrecision() { SetX87Precision(saved_); }
    ExtendedPrecision(const ExtendedPrecision&) = delete;
    ExtendedPrecision& operator=(const ExtendedPrecision&) = delete;

private:
    X87Precision saved_;
};

} // namespace ss
