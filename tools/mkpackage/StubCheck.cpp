/*
 * Checks a candidate stub step by step and stops at the first failure: the PE headers, the
 * machine, the subsystem word, then a raw search of the resource table's bytes for the UTF-16LE
 * OriginalFilename entry naming Install.exe. The resource bytes are found by following the address
 * in the resource data directory into the section whose raw data covers it.
 */
#include "tools/mkpackage/StubCheck.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "install/package/PeHeaders.h"
#include "platform/core/Stream.h"

namespace ss {

namespace {

constexpr uint16_t kSubsystemWindowsGui = 2;
constexpr int64_t kSubsystemAt = 68; // in the optional header, for both kinds
constexpr int64_t kSectionHeaderSize = 40;
constexpr uint32_t kResourceDirectory = 2;              // the data directory entry of the resources
constexpr int64_t kLargestResources = 64 * 1024 * 1024; // more than any stub of ours holds

// The String entry of the version information: its key, then (aligned already) its value, in UTF-16.
const std::u16string kOriginalFilename = std::u16string(u"OriginalFilename") + u'\0' + u"Install.exe" + u'\0';

// The bytes of the resource table, found through the section that holds it; empty when there is none.
std::vector<uint8_t> ResourceBytes(Stream& stream, const PeHeaders& pe) {
    const int64_t size = stream.Size();
    // The count of data directories sits at offset 92 of a PE32 optional header and at 108 of a
    // PE32+ one; the 8-byte entries follow it.
    const int64_t directoryCountAt = pe.optionalHeader + (pe.kind == kPe32 ? 92 : 108);
    const std::optional<uint32_t> directories = ReadU32At(stream, size, directoryCountAt);
    // At least three entries are needed for the resource entry, index 2, to be present.
    if (!directories || *directories <= kResourceDirectory) return {};
    const int64_t entry = directoryCountAt + 4 + 8 * kResourceDirectory;
    const std::optional<uint32_t> rva = ReadU32At(stream, size, entry);
    const std::optional<uint32_t> length = ReadU32At(stream, size, entry + 4);
    // The section count is the second field of the 20-byte COFF header, 18 bytes before the
    // optional header.
    const std::optional<uint16_t> sections = ReadU16At(stream, size, pe.optionalHeader - 18);
    if (!rva || !length || !sections || *length == 0) return {};
    const int64_t table = pe.optionalHeader + pe.optionalSize;
    for (int64_t i = 0; i < *sections; ++i) {
        const int64_t header = table + i * kSectionHeaderSize;
        const std::optional<uint32_t> address = ReadU32At(stream, size, header + 12);
        const std::optional<uint32_t> rawSize = ReadU32At(stream, size, header + 16);
        const std::optional<uint32_t> rawAt = ReadU32At(stream, size, header + 20);
        if (!address || !rawSize || !rawAt) return {};
        // Only a section whose raw data covers the address holds the table; the first test keeps
        // the unsigned subtraction from wrapping.
        if (*rva < *address || *rva - *address >= *rawSize) continue;
        // E.g. address 0x3000 in a section at 0x2000 whose raw data starts at 0x800 lies at file
        // offset 0x1800.
        const int64_t offset = int64_t{*rawAt} + (*rva - *address);
        // Reads no more than the directory's size, the rest of the section's raw data, or the cap.
        const int64_t count = std::min<int64_t>({*length, *rawSize - (*rva - *address), kLargestResources});
        std::vector<uint8_t> bytes(static_cast<size_t>(count));
        if (!ReadExactlyAt(stream, size, offset, bytes.data(), static_cast<int32_t>(count))) return {};
        return bytes;
    }
    return {};
}

bool NamesInstallExe(const std::vector<uint8_t>& resources) {
    std::vector<uint8_t> wanted;
    for (char16_t c : kOriginalFilename) {
        wanted.push_back(static_cast<uint8_t>(c));
        wanted.push_back(static_cast<uint8_t>(c >> 8));
    }
    return std::search(resources.begin(), resources.end(), wanted.begin(), wanted.end()) != resources.end();
}

} // namespace

std::string StubProblem(Stream& stub) {
    const std::optional<PeHeaders> pe = ReadPeHeaders(stub);
    if (!pe) return "it is not a Windows program";
    if (pe->machine != kMachineI386 && pe->machine != kMachineAmd64) {
        char machine[16];
        std::snprintf(machine, sizeof machine, "0x%04X", pe->machine);
        return std::string("it is a Windows program for another processor (machine ") + machine + ")";
    }
    const std::optional<uint16_t> subsystem = ReadU16At(stub, stub.Size(), pe->optionalHeader + kSubsystemAt);
    // An unreadable subsystem word leaves the optional empty, which does not equal the GUI value,
    // so that case fails too.
    if (subsystem != kSubsystemWindowsGui)
        return "it is not a windowed Windows program (a console program or a driver)";
    if (!NamesInstallExe(ResourceBytes(stub, *pe))) {
        return "its version information does not give the original file name Install.exe";
    }
    return {};
}

} // namespace ss
