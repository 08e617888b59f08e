// The search of the exception unwinder's frame table: against the run time's own search over this test
// program's table, and on a table written by hand with the encodings the compilers here do not write.
#include <gtest/gtest.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/unwind/FrameTable.h"

using namespace ss::unwind;

namespace {

// The run time's own search, as its unwinder calls it.
struct Bases {
    void* text;
    void* data;
    void* function;
};
extern "C" const void* _Unwind_Find_FDE(void* pc, Bases* bases);

struct OwnProgram {
    const unsigned char* frameTable = nullptr;
    std::uintptr_t codeStart = 0, codeEnd = 0;
};

// This test program's frame table, found through its header (PT_GNU_EH_FRAME), and its code.
OwnProgram FindOwnProgram() {
    OwnProgram program;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            auto& own = *static_cast<OwnProgram*>(out);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                const std::uintptr_t at = info->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X)) {
                    own.codeStart = at;
                    own.codeEnd = at + segment.p_memsz;
                } else if (segment.p_type == PT_GNU_EH_FRAME) {
                    const auto* header = reinterpret_cast<const unsigned char*>(at);
                    if (header[0] == 1 && header[1] == 0x1b) { // version 1, a 4-byte offset from the field
                        std::int32_t offset;
                        std::memcpy(&offset, header + 4, sizeof offset);
                        own.frameTable = header + 4 + offset;
                    }
                }
            }
            return 1; // the program itself comes first
        },
        &program);
    return program;
}

TEST(FrameTable, FindsWhatTheRunTimeFindsForEveryPartOfThisProgram) {
    const OwnProgram program = FindOwnProgram();
    ASSERT_NE(program.frameTable, nullptr);
    ASSERT_LT(program.codeStart, program.codeEnd);

    // About 2,000 places spread over the code (an odd step, so that they fall anywhere in a function),
    // and the edges of every entry found there. The search reads the whole table each time.
    std::vector<std::uintptr_t> pcs;
    const std::uintptr_t step = (program.codeEnd - program.codeStart) / 2000 | 1;
    for (std::uintptr_t pc = program.codeStart; pc < program.codeEnd; pc += step) pcs.push_back(pc);
    size_t found = 0;
    for (size_t i = 0; i < pcs.size(); ++i) {
        const std::uintptr_t pc = pcs[i];
        Bases bases{};
        const void* expected = _Unwind_Find_FDE(reinterpret_cast<void*>(pc), &bases);
        const std::optional<FrameRecord> ours = FindFrameRecord(program.frameTable, pc);
        ASSERT_EQ(ours.has_value(), expected != nullptr) << std::hex << pc;
        if (!expected) continue;
        ++found;
        EXPECT_EQ(ours->record, expected) << std::hex << pc;
        EXPECT_EQ(ours->start, reinterpret_cast<std::uintptr_t>(bases.function)) << std::hex << pc;
        // Both edges of the entry: its first byte and the byte before it, which another entry or none covers.
        if (pc != ours->start) {
            pcs.push_back(ours->start);
            pcs.push_back(ours->start - 1);
        }
    }
    EXPECT_GT(found, 100u);
}

// A table written by hand, with encodings the compilers here do not write for their programs.
class HandWrittenTable {
public:
    // A CIE whose augmentation is "zPLR": the personality pointer aligned, the addresses as `encoding`.
    size_t Cie(unsigned char encoding, unsigned char version = 1) {
        const size_t at = Begin();
        Put32(0); // CIE id
        bytes_.push_back(version);
        for (char c : std::string("zPLR")) bytes_.push_back(static_cast<unsigned char>(c));
        bytes_.push_back(0);
        bytes_.insert(bytes_.end(), {1, 0x7c}); // code alignment 1, data alignment -4
        if (version == 1)
            bytes_.push_back(8); // return address column
        else
            bytes_.push_back(16);
        const size_t lengthAt = bytes_.size();
        bytes_.push_back(0);    // augmentation data length, set below
        bytes_.push_back(0x50); // personality: an aligned native pointer
        while (bytes_.size() % sizeof(void*)) bytes_.push_back(0);
        for (size_t i = 0; i < sizeof(void*); ++i) bytes_.push_back(0xff);
        bytes_.push_back(0xff); // no LSDA
        bytes_.push_back(encoding);
        bytes_[lengthAt] = static_cast<unsigned char>(bytes_.size() - lengthAt - 1);
        End(at);
        return at;
    }
    // An FDE of `cie` covering [start, start + range), both written as 4 bytes, absolute.
    size_t Fde(size_t cie, std::uint32_t start, std::uint32_t range) {
        const size_t at = Begin();
        Put32(static_cast<std::uint32_t>(bytes_.size() - cie));
        Put32(start);
        Put32(range);
        bytes_.push_back(0); // augmentation data length
        End(at);
        return at;
    }
    const unsigned char* Data() {
        Put32(0); // the terminator
        return bytes_.data();
    }
    const unsigned char* At(size_t offset) const { return bytes_.data() + offset; }

private:
    size_t Begin() {
        const size_t at = bytes_.size();
        Put32(0); // length, set by End
        return at;
    }
    void End(size_t at) {
        while ((bytes_.size() - at) % sizeof(void*)) bytes_.push_back(0); // DW_CFA_nop
        const std::uint32_t length = static_cast<std::uint32_t>(bytes_.size() - at - 4);
        std::memcpy(&bytes_[at], &length, 4);
    }
    void Put32(std::uint32_t value) {
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        bytes_.insert(bytes_.end(), p, p + 4);
    }
    std::vector<unsigned char> bytes_; // the allocator aligns it for a pointer at least
};

TEST(FrameTable, ReadsAbsoluteAddressesBehindAnAlignedPersonalityAndSkipsRemovedFunctions) {
    HandWrittenTable table;
    const size_t cie = table.Cie(0x03); // 4 bytes, unsigned, absolute
    const size_t removed = table.Fde(cie, 0, 0x100);
    const size_t first = table.Fde(cie, 0x1000, 0x20);
    const size_t laterCie = table.Cie(0x03, 3);
    const size_t second = table.Fde(laterCie, 0x1020, 0x10);
    const unsigned char* data = table.Data();
    (void)removed;

    struct Case {
        std::uintptr_t pc;
        std::optional<size_t> record;
    } cases[] = {
        {0x10, std::nullopt}, // only the removed function's entry would cover it
        {0xfff, std::nullopt}, {0x1000, first},  {0x101f, first},
        {0x1020, second},      {0x102f, second}, {0x1030, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<FrameRecord> found = FindFrameRecord(data, c.pc);
        ASSERT_EQ(found.has_value(), c.record.has_value()) << std::hex << c.pc;
        if (c.record) {
            EXPECT_EQ(found->record, table.At(*c.record)) << std::hex << c.pc;
        }
    }
}

} // namespace
