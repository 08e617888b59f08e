// Signed setup programs: the package is found in front of the certificate table that signing appends, and
// anything that is not exactly that shape carries no package.
#include <gtest/gtest.h>

#include <functional>

#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "install/package/SignedFile.h"
#include "platform/core/Stream.h"
#include "tests/support/PeImage.h"
#include "tools/packagewriter/PackageWriter.h"

using namespace ss;
using namespace ss::test;

namespace {

// A one-file package whose licence has licenceSize bytes; varying it changes the package's length
// and so the padding in front of the certificate table.
PackageDescription Package(size_t licenceSize = 5) {
    PackageDescription d;
    d.header.Title = "My Saver";
    d.header.LicenseFile = "license.txt";
    d.documents[Document::License] = PackageContent::Bytes(std::string(licenceSize, 'L'));
    d.files.push_back({"My Saver.scr", PackageContent::Bytes("MZ saver")});
    return d;
}

// Wraps the bytes in a MemoryStream for LocatePackage, which reports no package as an empty
// optional.
std::optional<PackageLocation> Locate(const std::vector<uint8_t>& file) {
    MemoryStream stream(file);
    return LocatePackage(stream);
}

std::optional<CertificateTable> Table(const std::vector<uint8_t>& file) {
    MemoryStream stream(file);
    return FindCertificateTable(stream);
}

} // namespace

TEST(SignedFile, PackageIsFoundInFrontOfTheCertificateTableWhateverThePadding) {
    for (PeKind kind : {PeKind::Pe32, PeKind::Pe32Plus}) {
        for (size_t licence = 0; licence < 8; ++licence) { // every padding from 0 to 7 bytes
            const std::vector<uint8_t> unsigned_ = BuildSetup(MinimalPe(kind), Package(licence));
            const std::vector<uint8_t> signed_ = Signed(unsigned_, kind);
            const auto location = Locate(signed_);
            ASSERT_TRUE(location) << licence;
            // The package starts right after the stub and ends where the unsigned file ended, so
            // padding and table lie beyond location->end.
            EXPECT_EQ(location->offset, static_cast<int64_t>(MinimalPe(kind).size()));
            EXPECT_EQ(location->end, static_cast<int64_t>(unsigned_.size()));
            MemoryStream stream(signed_);
            EXPECT_NO_THROW(ValidatePackage(stream, *location)) << licence;
        }
    }
}

TEST(SignedFile, CertificateTableIsReadFromTheSecurityEntry) {
    for (PeKind kind : {PeKind::Pe32, PeKind::Pe32Plus}) {
        // Signed appends a 600-byte table here, which must be found as the file's last 600 bytes.
        const std::vector<uint8_t> file = Signed(MinimalPe(kind, 3), kind, 600);
        const auto table = Table(file);
        ASSERT_TRUE(table) << int(kind);
        EXPECT_EQ(table->offset, static_cast<int64_t>(file.size()) - 600);
        EXPECT_EQ(table->size, 600);
        EXPECT_FALSE(Table(MinimalPe(kind))) << "an unsigned image";
    }
    // The 32-bit layout read where the 64-bit one is, and the other way round: no entry, or the wrong one.
    for (const auto& [kind, magic] :
         {std::pair{PeKind::Pe32, uint16_t{0x20B}}, {PeKind::Pe32Plus, uint16_t{0x10B}}}) {
        std::vector<uint8_t> file = Signed(MinimalPe(kind, 3), kind, 600);
        // Overwriting the optional header's magic with the other kind's value makes the reader use
        // the wrong layout, and no table may be reported then.
        Put16(file, kOptionalHeader, magic);
        EXPECT_FALSE(Table(file)) << int(kind);
    }
}

TEST(SignedFile, AnythingButASoundSignedPackageHasNoPackage) {
    for (PeKind kind : {PeKind::Pe32, PeKind::Pe32Plus}) {
        const std::vector<uint8_t> good = Signed(BuildSetup(MinimalPe(kind), Package()), kind);
        const size_t entry = SecurityEntry(kind);
        // count is the offset of the number of directory entries; writing 4 there leaves too few
        // entries to reach the security entry.
        const size_t count = DirectoryCountAt(kind);
        // The optional header ends 7 bytes into the security entry.
        const auto shortOptional = static_cast<uint16_t>(entry + 7 - kOptionalHeader);
        // The certificate table is the last 1024 bytes of good, so a size of 1025 runs one byte
        // past the end, and a size of 0 - tableAt makes tableAt + size exactly 2^32, which is 0 in
        // 32 bits.
        const auto tableAt = static_cast<uint32_t>(good.size() - 1024);
        // Each case changes one thing in a copy of good: a header field, the table entry, the
        // bytes around the table or the file's length; the first swaps in a signed stub with no
        // package.
        const struct {
            const char* name;
            std::function<void(std::vector<uint8_t>&)> damage;
        } cases[] = {
            {"signed stub without a package", [kind](auto& f) { f = Signed(MinimalPe(kind), kind); }},
            {"no MZ", [](auto& f) { f[0] = 'X'; }},
            {"PE header pointer past the end",
             [](auto& f) { Put32(f, 0x3C, static_cast<uint32_t>(f.size())); }},
            {"PE header pointer at the very top", [](auto& f) { Put32(f, 0x3C, 0xFFFFFFFC); }},
            {"no PE signature", [](auto& f) { f[kPeHeader + 2] = 1; }},
            {"unknown optional header", [](auto& f) { Put16(f, kOptionalHeader, 0x107); }},
            {"too few directory entries", [count](auto& f) { Put32(f, count, 4); }},
            {"optional header too short for the entry",
             [shortOptional](auto& f) { Put16(f, kPeHeader + 20, shortOptional); }},
            {"table of size 0", [entry](auto& f) { Put32(f, entry + 4, 0); }},
            {"table at offset 0", [entry](auto& f) { Put32(f, entry, 0); }},
            {"table ends before the end of the file", [](auto& f) { f.push_back(0); }},
            {"table runs past the end of the file", [entry](auto& f) { Put32(f, entry + 4, 1025); }},
            {"table size wraps around", [entry, tableAt](auto& f) { Put32(f, entry + 4, 0u - tableAt); }},
            {"junk between the package and the table", [tableAt](auto& f) { f[tableAt - 1] = 0x11; }},
            {"cut inside the headers", [](auto& f) { f.resize(kPeHeader + 30); }},
            {"cut to the DOS header", [](auto& f) { f.resize(0x3E); }},
            {"tiny file",
             [](auto& f) {
                 f.assign({'M', 'Z', 0, 0});
             }},
        };
        // The undamaged file must be located first, so each failure below comes from its one
        // change.
        ASSERT_TRUE(Locate(good)) << int(kind);
        for (const auto& c : cases) {
            std::vector<uint8_t> file = good;
            c.damage(file);
            EXPECT_FALSE(Locate(file)) << c.name << ", kind " << int(kind);
        }
    }
}

TEST(SignedFile, TableInFrontOfTheTrailerLeavesThePlainLookupInCharge) {
    // A package appended after signing ends the file itself: found at the end, the table is not consulted.
    const std::vector<uint8_t> stub = Signed(MinimalPe());
    // The signed stub with a package appended after it: the package ends the file, so the plain
    // lookup finds it.
    const auto location = Locate(BuildSetup(stub, Package()));
    ASSERT_TRUE(location);
    // The package begins after the whole signed stub, its certificate table included.
    EXPECT_EQ(location->offset, static_cast<int64_t>(stub.size()));
}
