// Linked into 32-bit programs built with ss_small_executable. There, exceptions unwind through the DWARF
// frame table (.eh_frame), and for every frame the unwinder asks _Unwind_Find_FDE for the entry that
// covers its return address. The run time's registry behind that function keeps a list of modules and
// sorts each module's entries into a search table on the first exception (about 8 KB of code). These
// programs have one table, their own, which the start-up code (crtbegin) registers, and they throw
// seldom: reading the table from its start finds the entry just as well. The 64-bit programs unwind
// through the system's tables instead.
#include <cstdint>

#include "platform/unwind/FrameTable.h"

namespace {

const unsigned char* registeredTable = nullptr;

// The run time's view of the bases of an entry's addresses.
struct EntryBases {
    void* text;
    void* data;
    void* function;
};

} // namespace

extern "C" void __register_frame_info(const void* table, void*) {
    registeredTable = static_cast<const unsigned char*>(table);
}

extern "C" void* __deregister_frame_info(const void* table) {
    if (table == registeredTable) registeredTable = nullptr;
    return nullptr;
}

extern "C" const void* _Unwind_Find_FDE(void* pc, EntryBases* bases) {
    if (!registeredTable) return nullptr;
    const std::optional<ss::unwind::FrameRecord> found =
        ss::unwind::FindFrameRecord(registeredTable, reinterpret_cast<std::uintptr_t>(pc));
    if (!found) return nullptr;
    *bases = {nullptr, nullptr, reinterpret_cast<void*>(found->start)};
    return found->record;
}
