#pragma once
// The exception unwinder's frame table (.eh_frame): common information entries (CIE) and the frame
// description entries (FDE) that refer to them, each describing how to unwind one range of code. The
// table ends with a record of length zero.
#include <cstdint>
#include <optional>

namespace ss::unwind {

struct FrameRecord {
    const unsigned char* record; // the frame description entry, as the unwinder reads it
    std::uintptr_t start;        // the first address it covers
};

// The entry that covers `pc`, read the way the GCC run time reads a registered table: addresses relative
// to the text or the data have a base of zero, and an entry whose start is zero (a function the linker
// removed) covers nothing. None when no entry covers `pc`.
std::optional<FrameRecord> FindFrameRecord(const unsigned char* table, std::uintptr_t pc) noexcept;

} // namespace ss::unwind
