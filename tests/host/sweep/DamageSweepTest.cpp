// A small real package, plain, signed and in UTF-8, cut at every offset and with every byte of its header,
// its record headers, its trailer and (signed) its PE headers flipped: each case is a valid package, no
// package or a damage report, never a crash, a stray read or an allocation sized by a length nobody checked.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "tests/host/sweep/AllocationWatch.h"
#include "tests/support/PackageExamination.h"
#include "tests/support/PeImage.h"
#include "tools/packagewriter/PackageBytes.h"

using namespace ss;
using namespace ss::test;

namespace {

struct Sample {
    std::vector<uint8_t> file;
    size_t packageStart = 0;
    size_t packageEnd = 0;                          // just after the magic
    std::vector<std::pair<size_t, size_t>> headers; // [from, to): the bytes that say where things are
    bool isSigned = false;
    PackageEncoding encoding = PackageEncoding::SystemAnsi;
};

// In UTF-8 the names are Japanese, so that a flipped byte can break a character too.
Sample Plain(PackageEncoding encoding = PackageEncoding::SystemAnsi) {
    const bool utf8 = encoding == PackageEncoding::Utf8;
    const std::string title = utf8 ? "\u591C\u7A7A Saver" : "My Saver";
    TInstallData h;
    h.Title = title;
    h.Url = "http://example.org/";
    h.LicenseFile = "license.txt";
    h.BeforeFile = "before.txt";
    h.IconFile = "saver.ico";
    h.ShowBackground = h.CreateStartMenuGroup = h.CreateRunLink = 1;
    h.DesktopLinkName = title;
    h.ThemeName = "MetalLuna";

    Sample s;
    s.encoding = encoding;
    PackageBytes b(MinimalPe());
    s.packageStart = b.Data().size();
    const auto mark = [&](auto write, size_t headerBytes) {
        const size_t at = b.Data().size();
        write();
        s.headers.push_back({at, at + headerBytes});
    };
    b.Header(h);
    s.headers.push_back({s.packageStart, b.Data().size()});
    for (const char* document : {"licence text\r\nsecond line\r\n", "before", "\0\0\1\0icon"})
        mark([&] { b.Record(document); }, 4);
    const std::pair<std::string, std::string> files[] = {{title + ".scr", std::string(700, 'S')},
                                                         {utf8 ? "\u7A7A.dat" : "empty.dat", ""},
                                                         {"data.bin", "0123456789"}};
    for (const auto& [name, data] : files) mark([&] { b.InstallFile(name, data); }, 4 + name.size() + 4);
    mark([&] { b.EndMarker().Trailer(encoding); }, 12);
    s.file = b.Data();
    s.packageEnd = s.file.size();
    return s;
}

Sample SignedSample() {
    Sample s = Plain();
    s.file = Signed(s.file);
    s.isSigned = true;
    s.headers.push_back({0, SecurityEntry(PeKind::Pe32) + 8}); // DOS and PE headers up to the security entry
    s.headers.push_back({s.packageEnd, s.file.size() - 1024 + 8}); // padding and the table's own header
    return s;
}

// The examination under an allocation watch: nothing larger than the file, its copy and one copy chunk.
Verdict Examine(const std::vector<uint8_t>& file, const std::string& what) {
    AllocationWatch watch;
    Verdict verdict = Verdict::NoPackage;
    try {
        verdict = ExaminePackage(file);
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": " << e.what();
    }
    EXPECT_LE(watch.Largest(), 2 * file.size() + kPackageCopyChunk) << what;
    return verdict;
}

} // namespace

TEST(DamageSweep, SamplesAreSound) {
    EXPECT_EQ(ExaminePackage(Plain().file), Verdict::Valid);
    EXPECT_EQ(ExaminePackage(SignedSample().file), Verdict::Valid);
    EXPECT_EQ(ExaminePackage(Plain(PackageEncoding::Utf8).file), Verdict::Valid);
}

TEST(DamageSweep, EveryCutEndsClean) {
    for (const Sample& s : {Plain(), SignedSample(), Plain(PackageEncoding::Utf8)}) {
        for (size_t cut = s.packageStart; cut < s.file.size(); ++cut) {
            const std::string what = (s.isSigned ? "signed, cut at " : "cut at ") + std::to_string(cut);
            const std::vector<uint8_t> cutFile(s.file.begin(), s.file.begin() + static_cast<ptrdiff_t>(cut));
            // The trailer went with the end of the file; a signed file cut back to its package is unsigned.
            const Verdict expected = cut == s.packageEnd ? Verdict::Valid : Verdict::NoPackage;
            EXPECT_EQ(Examine(cutFile, what), expected) << what;
            if (cut >= s.packageEnd - kPackageTrailerSize) continue;
            // The trailer put back (a tool that appends it after a broken copy), or the cut file signed.
            PackageBytes withTrailer(cutFile);
            withTrailer.Trailer(static_cast<int32_t>(s.packageStart), s.encoding);
            const std::vector<uint8_t> rebuilt = s.isSigned ? Signed(withTrailer.Data()) : withTrailer.Data();
            EXPECT_EQ(Examine(rebuilt, what + " with a trailer"), Verdict::Damaged) << what;
        }
    }
}

TEST(DamageSweep, EveryFlippedHeaderByteEndsClean) {
    for (const Sample& s : {Plain(), SignedSample(), Plain(PackageEncoding::Utf8)}) {
        std::map<Verdict, int> outcomes;
        for (const auto& [from, to] : s.headers) {
            for (size_t at = from; at < to; ++at) {
                for (int mask : {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0xFF}) {
                    std::vector<uint8_t> file = s.file;
                    file[at] ^= static_cast<uint8_t>(mask);
                    ++outcomes[Examine(file, "byte " + std::to_string(at) + " ^ " + std::to_string(mask))];
                }
            }
        }
        // Lengths and the trailer are in the sweep: most flips are damage, switches and texts stay valid.
        EXPECT_GT(outcomes[Verdict::Damaged], 0);
        EXPECT_GT(outcomes[Verdict::Valid], 0);
        EXPECT_GT(outcomes[Verdict::NoPackage], 0);
    }
}
