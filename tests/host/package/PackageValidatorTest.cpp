// Validation: each kind of damage is named, sound variants pass, and no cut or corrupted byte gets
// past it in any other way than a damaged-package report.
#include <gtest/gtest.h>

#include <functional>

#include "install/package/PackageNames.h"
#include "install/package/PackageReaders.h"
#include "install/package/PackageValidator.h"
#include "tests/support/PackageSamples.h"
#include "tools/packagewriter/PackageBytes.h"

using namespace ss;
using namespace ss::test;

namespace {

// "valid", "no package" or the damage report.
std::string Verdict(const std::vector<uint8_t>& setup) {
    // Only EPackageDamaged becomes a verdict. Any other exception escapes and fails the calling
    // test.
    MemoryStream s(setup);
    const auto location = LocatePackage(s);
    if (!location) return "no package";
    try {
        ValidatePackage(s, *location);
        return "valid";
    } catch (const EPackageDamaged& e) {
        return e.Message();
    }
}

std::string Damaged(const std::string& what) {
    return "The setup package is damaged: " + what + ".";
}

// The change is applied to FullPackage before writing, so a damaged name is written by the writer
// as given and the validator must catch it.
std::vector<uint8_t> Described(const std::function<void(PackageDescription&)>& change) {
    PackageDescription d = FullPackage();
    change(d);
    return BuildSetup(Stub(), d);
}

TInstallData Header() {
    return WorkedExample().header;
}

// This gives the stub plus a header only. Callers append the records, the end marker and the
// trailer themselves.
PackageBytes Headed(const TInstallData& header = Header()) {
    PackageBytes b(Stub());
    b.Header(header);
    return b;
}

// Pretends to be larger than it is.
class OversizedStream final : public Stream {
public:
    explicit OversizedStream(std::vector<uint8_t> data) : inner_(std::move(data)) {}
    int32_t Read(void* buffer, int32_t count) override { return inner_.Read(buffer, count); }
    int32_t Write(const void* buffer, int32_t count) override { return inner_.Write(buffer, count); }
    int64_t Seek(int64_t offset, SeekOrigin origin) override { return inner_.Seek(offset, origin); }
    // The reported size is 2^31 bytes while the real bytes stay small, so the validator's 2 GiB
    // limit can be tested without a buffer of that size.
    int64_t Size() override { return int64_t{1} << 31; }

private:
    MemoryStream inner_;
};

} // namespace

TEST(PackageValidator, NamesEachKindOfDamage) {
    const struct {
        const char* name;
        std::function<std::vector<uint8_t>()> build;
        std::string verdict;
    } cases[] = {
        {"offset before the file",
         [] { return Headed().InstallFile("My Saver.scr", "abc").EndMarker().Trailer(-1).Data(); },
         Damaged("PackageOffset -1 lies outside the file")},
        {"offset past the package",
         [] { return Headed().InstallFile("My Saver.scr", "abc").EndMarker().Trailer(100000).Data(); },
         Damaged("PackageOffset 100000 lies outside the file")},
        // A negative length is the empty text: the title's bytes that follow are read as the next field.
        {"negative length in front of a text",
         [] { return PackageBytes(BuildSetup(Stub(), WorkedExample())).PatchInt(37, -3).Data(); },
         Damaged("Copyright (1394637133 bytes) runs past the end of the package")},
        {"string past the end",
         [] { return PackageBytes(BuildSetup(Stub(), WorkedExample())).PatchInt(37 + 12, 1000).Data(); },
         Damaged("Copyright (1000 bytes) runs past the end of the package")},
        {"header cut short",
         [] {
             // Only three header texts are written. The fourth field, LicenseFile, would need the
             // words of the end marker and trailer, which lie outside the package.
             return PackageBytes(Stub())
                 .String("My Saver")
                 .String("")
                 .String("")
                 .EndMarker()
                 .Trailer()
                 .Data();
         },
         Damaged("LicenseFile runs past the end of the package")},
        {"negative document size",
         [] {
             TInstallData h = Header();
             h.BeforeFile = "before.txt";
             return Headed(h).Int(-2).InstallFile("My Saver.scr", "abc").EndMarker().Trailer().Data();
         },
         Damaged("the document of BeforeFile has a negative size (-2)")},
        {"document past the end",
         [] {
             TInstallData h = Header();
             h.BeforeFile = "before.txt";
             return Headed(h).Int(5000).Raw("short").EndMarker().Trailer().Data();
         },
         Damaged("the document of BeforeFile (5000 bytes) runs past the end of the package")},
        {"announced document missing",
         [] {
             TInstallData h = Header();
             h.AfterFile = "after.txt";
             // No After record is written, so the first install file's bytes are read as that
             // record. The records after it then fall out of step, and the error is reported for
             // an install file.
             return Headed(h).InstallFile("My Saver.scr", "abc").EndMarker().Trailer().Data();
         },
         Damaged("install file 1 \"abc\" runs past the end of the package")},
        {"no install file", [] { return Headed().EndMarker().Trailer().Data(); },
         Damaged("the package holds no install file")},
        {"empty install file name",
         [] { return Headed().InstallFile("", "abc").EndMarker().Trailer().Data(); },
         Damaged("install file 1 name \"\" is empty")},
        {"install file name with a folder",
         [] { return Headed().InstallFile("..\\evil.scr", "abc").EndMarker().Trailer().Data(); },
         Damaged("install file 1 name \"..\\evil.scr\" contains the character '\\'")},
        {"negative install file size",
         [] {
             return Headed()
                 .InstallFile("My Saver.scr", "abc")
                 .String("data.bin")
                 .Int(-4)
                 .EndMarker()
                 .Trailer()
                 .Data();
         },
         Damaged("install file 2 \"data.bin\" has a negative size (-4)")},
        {"install file past the end",
         [] { return Headed().String("My Saver.scr").Int(100).Raw("abc").EndMarker().Trailer().Data(); },
         Damaged("install file 1 \"My Saver.scr\" (100 bytes) runs past the end of the package")},
        {"end marker missing",
         [] { return Headed().InstallFile("My Saver.scr", "abc").Int(7).Trailer().Data(); },
         Damaged("the end marker is missing")},
        {"data after the end marker",
         [] {
             PackageBytes b = Headed();
             b.InstallFile("My Saver.scr", "abc");
             // The end marker follows the 108-byte header and one install file of 4 + 12 name
             // bytes + 4 + 3 data bytes, which puts it at 37 + 108 + 23 = 168.
             const int64_t marker = b.Size();
             b.EndMarker().InstallFile("data.bin", "x").EndMarker().Trailer();
             EXPECT_EQ(marker, 37 + 108 + 23);
             return b.Data();
         },
         Damaged("the end marker at 168 is followed by more data")},
        {"title with a slash", [] { return Described([](auto& d) { d.header.Title = "a/b"; }); },
         Damaged("Title \"a/b\" contains the character '/'")},
        {"desktop link name with a drive",
         [] { return Described([](auto& d) { d.header.DesktopLinkName = "C:x"; }); },
         Damaged("DesktopLinkName \"C:x\" contains the character ':'")},
        {"licence named ..", [] { return Described([](auto& d) { d.header.LicenseFile = ".."; }); },
         Damaged("LicenseFile \"..\" names a folder")},
        {"before with a line break", [] { return Described([](auto& d) { d.header.BeforeFile = "a\nb"; }); },
         Damaged("BeforeFile \"a?b\" contains the control character 0x0A")},
        {"icon named as a device", [] { return Described([](auto& d) { d.header.IconFile = "con.ico"; }); },
         Damaged("IconFile \"con.ico\" is a reserved device name")},
        {"picture with a wildcard",
         [] { return Described([](auto& d) { d.header.BackgroundImageFile = "*.jpg"; }); },
         Damaged("BackgroundImageFile \"*.jpg\" contains the character '*'")},
        {"picture switch without a name",
         [] {
             TInstallData h = Header();
             h.HasBackgroundImage = 1;
             // A picture record is present and the switch is on, but no picture name is given.
             return Headed(h).Record("jpeg").InstallFile("My Saver.scr", "abc").EndMarker().Trailer().Data();
         },
         Damaged("HasBackgroundImage is on but BackgroundImageFile is empty")},
        {"long name shortened in the report",
         [] { return Described([](auto& d) { d.files[1].name = std::string(70, 'n') + "|"; }); },
         Damaged("install file 2 name \"" + std::string(60, 'n') + "...\" contains the character '|'")},
    };
    for (const auto& c : cases) EXPECT_EQ(Verdict(c.build()), c.verdict) << c.name;

    OversizedStream huge(BuildSetup(Stub(), WorkedExample()));
    try {
        // The location is the worked example's own, offset 37 and end 180. Only the reported
        // stream size makes the package too large.
        ValidatePackage(huge, {37, 180});
        ADD_FAILURE();
    } catch (const EPackageDamaged& e) {
        EXPECT_EQ(e.Message(), Damaged("the file is 2 GiB or larger"));
    }
}

TEST(PackageValidator, PassesSoundVariants) {
    const struct {
        const char* name;
        std::vector<uint8_t> setup;
    } cases[] = {
        {"worked example", BuildSetup(Stub(), WorkedExample())},
        {"every document", BuildSetup(Stub(), FullPackage())},
        {"no stub", BuildSetup({}, WorkedExample())},
        {"empty title and link name",
         Described([](auto& d) { d.header.Title = d.header.DesktopLinkName = ""; })},
        {"unused picture name is not consulted", Described([](auto& d) {
             d.header.HasBackgroundImage = 0;
             // With the switch off, the picture name is not checked, so a name with a backslash
             // passes.
             d.header.BackgroundImageFile = "a\\b";
             d.documents.erase(Document::Picture);
         })},
        {"empty document and install file", Described([](auto& d) {
             d.documents[Document::License] = PackageContent::Bytes("");
             d.files[1].content = PackageContent::Bytes("");
         })},
        {"names with dots, blanks and ANSI letters", Described([](auto& d) {
             d.header.Title = "Caf\xE9 Saver 2.0";
             d.files[1].name = ".config";
             d.header.IconFile = "COM10.ico";
         })},
        {"many install files", Described([](auto& d) {
             for (int i = 0; i < 50; ++i)
                 d.files.push_back({"f" + std::to_string(i), PackageContent::Bytes("x")});
         })},
        {"empty texts stored with negative lengths", Described([](auto& d) {
             // The four texts are empty, so each may be stored with any negative length. The After
             // document is removed because its name is now empty.
             d.header.Copyright = d.header.Url = d.header.AfterFile = d.header.ThemeName = "";
             d.documents.erase(Document::After);
             d.storedWords = {{"Copyright", -1}, {"Url", -1}, {"AfterFile", -1}, {"ThemeName", INT32_MIN}};
         })},
        {"install data that looks like an end marker",
         Described([](auto& d) { d.files[1].content = PackageContent::Bytes("\xFF\xFF\xFF\xFF"); })},
    };
    for (const auto& c : cases) EXPECT_EQ(Verdict(c.setup), "valid") << c.name;
}

TEST(PackageValidator, EveryCutIsReportedAsDamage) {
    const std::vector<uint8_t> setup = BuildSetup(Stub(), FullPackage());
    const size_t bodyEnd = setup.size() - kPackageTrailerSize;
    // Each cut keeps the stub and a leading part of the package body, then a fresh trailer
    // pointing at 37. Every such file must give a damage report, never "valid", "no package" or
    // another exception.
    for (size_t cut = 37; cut < bodyEnd; ++cut) {
        PackageBytes b(std::vector<uint8_t>(setup.begin(), setup.begin() + static_cast<ptrdiff_t>(cut)));
        b.Trailer(37);
        EXPECT_TRUE(Verdict(b.Data()).starts_with("The setup package is damaged: ")) << cut;
    }
}

TEST(PackageValidator, ACorruptedByteIsEitherReportedOrReadsWithinTheFile) {
    // What passes must be readable to the end marker exactly as start-up and the installation run read it.
    const std::vector<uint8_t> setup = BuildSetup(Stub(), FullPackage());
    // Every body byte is set in turn to each of six values. The trailer bytes are left as they
    // are.
    for (size_t at = 37; at < setup.size() - kPackageTrailerSize; ++at) {
        for (uint8_t value : {0x00, 0x01, 0x2F, 0x7F, 0x80, 0xFF}) {
            std::vector<uint8_t> bad = setup;
            bad[at] = value;
            const std::string verdict = Verdict(bad);
            if (verdict != "valid") {
                EXPECT_TRUE(verdict.starts_with("The setup package is damaged: ")) << at << " " << verdict;
                continue;
            }
            MemoryStream s(bad);
            s.SetPosition(37);
            const TInstallData h = ReadInstallData(s);
            for (Document d : PresentDocuments(h)) {
                // Each document record is skipped by its size word.
                s.Seek(ReadPackageInt(s), SeekOrigin::Current);
                (void)d;
            }
            int32_t next = 0;
            do {
                ASSERT_FALSE(ReadPackageString(s).empty()) << at;
                const int32_t size = ReadPackageInt(s);
                ASSERT_GE(size, 0) << at;
                s.Seek(size, SeekOrigin::Current);
                // At least 12 bytes must remain so the following word can be read and the trailer
                // is not reached early.
                ASSERT_LE(s.Position() + 12, s.Size()) << at;
                next = ReadPackageInt(s);
                // A word that is not the end marker is the next install file's name length, so the
                // stream steps back 4 bytes before reading the name.
                if (next != kPackageEndMarker) s.Seek(-4, SeekOrigin::Current);
            } while (next != kPackageEndMarker);
            // The walk must stop exactly where the trailer begins, matching the validator's own
            // check that nothing follows the end marker.
            EXPECT_EQ(s.Position(), s.Size() - kPackageTrailerSize) << at;
        }
    }
}

// An empty problem text means the name is accepted. Reserved device names match only on the part
// before the first dot, with trailing blanks ignored, as "Aux .log" shows. CONSOLE.txt, COM0 and
// COM10 are therefore accepted.
TEST(PackageNames, OnlySinglePlainFileNamesPass) {
    const struct {
        std::string name;
        std::string problem;
    } cases[] = {
        {"My Saver.scr", ""},
        {".hidden", ""},
        {"...", ""},
        {"Caf\xE9", ""},
        {"CONSOLE.txt", ""},
        {"COM10", ""},
        {"COM0", ""},
        {"COM\xB4", ""}, // an acute accent, not a superscript digit
        {"", "is empty"},
        {".", "names a folder"},
        {"..", "names a folder"},
        {"a\\b", "contains the character '\\'"},
        {"a/b", "contains the character '/'"},
        {"C:b", "contains the character ':'"},
        {"a*b", "contains the character '*'"},
        {"a?b", "contains the character '?'"},
        {"a\"b", "contains the character '\"'"},
        {"a<b", "contains the character '<'"},
        {"a>b", "contains the character '>'"},
        {"a|b", "contains the character '|'"},
        {"a\tb", "contains the control character 0x09"},
        {std::string("a\0b", 3), "contains the control character 0x00"},
        {"a\x7F", "contains the control character 0x7F"},
        {"CON", "is a reserved device name"},
        {"nul.txt", "is a reserved device name"},
        {"Aux .log", "is a reserved device name"},
        {"lpt1.scr", "is a reserved device name"},
        {"COM9", "is a reserved device name"},
        {"conout$", "is a reserved device name"},
        {"COM\xB9", "is a reserved device name"},
        {"com\xB2.txt", "is a reserved device name"},
        {"LPT\xB3", "is a reserved device name"},
        {"lpt\xB9 .log", "is a reserved device name"},
        {"COM\xC2\xB9", ""}, // COM and two letters in the ANSI code page
    };
    // These names are judged as ANSI code page text, where any byte stands as a character.
    for (const auto& c : cases)
        EXPECT_EQ(FileNameProblem(c.name, PackageEncoding::SystemAnsi), c.problem) << c.name;
}

// The same rules for a UTF-8 name, which must be well-formed; the superscript digits in their UTF-8 form.
TEST(PackageNames, Utf8NamesFollowTheSameRules) {
    const struct {
        std::string name;
        std::string problem;
    } cases[] = {
        {"\u0417\u0432\u0451\u0437\u0434\u043D\u043E\u0435 \u043D\u0435\u0431\u043E.scr", ""},
        {"\u591C\u7A7A.dat", ""},
        {"Caf\u00E9 Nights", ""},
        {"\U0001F600", ""},
        {"\u0080\u009F", ""}, // C1 controls: Windows takes them in names
        {"COM\u00B4", ""},
        {"COM\u2079", ""},          // superscript nine: Windows reserves one to three only
        {"\uFF23\uFF2F\uFF2E", ""}, // fullwidth CON
        {"COM\u00B9", "is a reserved device name"},
        {"com\u00B2.txt", "is a reserved device name"},
        {"LPT\u00B3 .log", "is a reserved device name"},
        {"nul.\u591C\u7A7A", "is a reserved device name"},
        {"COM\xB9", "is not well-formed UTF-8"},
        {"Caf\xE9", "is not well-formed UTF-8"},
        {"\xC0\xAF", "is not well-formed UTF-8"}, // an overlong '/'
        {"\u591C/\u7A7A", "contains the character '/'"},
        {"\u591C\x1B", "contains the control character 0x1B"},
        {"", "is empty"},
        {"..", "names a folder"},
    };
    // In UTF-8 the name must first be well-formed. Bytes that are valid in the ANSI code page,
    // such as the lone "\xE9", are refused here.
    for (const auto& c : cases)
        EXPECT_EQ(FileNameProblem(c.name, PackageEncoding::Utf8), c.problem) << c.name;
}

// A package with the UTF-8 magic holds well-formed UTF-8 in every text and name; the same bytes behind the
// original magic are texts in the ANSI code page, which takes any bytes.
TEST(PackageValidator, AUtf8PackageHoldsWellFormedUtf8Only) {
    using Setup = std::vector<uint8_t>;
    // This builds a setup whose chosen header text is set and whose trailer carries the given
    // encoding. Each case can then be written once with each magic.
    const auto withHeader = [](std::string TInstallData::*field, const std::string& text) {
        return [=](PackageEncoding encoding) {
            TInstallData h = Header();
            h.*field = text;
            return Headed(h).InstallFile("My Saver.scr", "abc").EndMarker().Trailer(encoding).Data();
        };
    };
    const auto withFiles = [](const std::string& name) {
        return [=](PackageEncoding encoding) {
            return Headed()
                .InstallFile("My Saver.scr", "abc")
                .InstallFile(name, "x")
                .EndMarker()
                .Trailer(encoding)
                .Data();
        };
    };
    // The name has 59 letters, then a two-byte UTF-8 character, then a colon. A 60-byte cut would
    // split that character.
    const std::string longName = std::string(59, 'a') + "\u0439:";
    const struct {
        const char* name;
        std::function<Setup(PackageEncoding)> build;
        std::string utf8Verdict;
        std::string ansiVerdict;
    } cases[] = {
        {"sound UTF-8", withHeader(&TInstallData::Title, "\u591C\u7A7A"), "valid", "valid"},
        {"title", withHeader(&TInstallData::Title, "Caf\xE9"), Damaged("Title is not well-formed UTF-8"),
         "valid"},
        {"copyright", withHeader(&TInstallData::Copyright, "(c) \xA9 2026"),
         Damaged("Copyright is not well-formed UTF-8"), "valid"},
        {"theme name cut short", withHeader(&TInstallData::ThemeName, "Luna\xE5\xA4"),
         Damaged("ThemeName is not well-formed UTF-8"), "valid"},
        {"picture name of a switch that is off",
         withHeader(&TInstallData::BackgroundImageFile, "\xED\xA0\x80.jpg"),
         Damaged("BackgroundImageFile is not well-formed UTF-8"), "valid"},
        {"install file name", withFiles("\x91quoted\x92"),
         Damaged("install file 2 name is not well-formed UTF-8"), "valid"},
        {"device name in UTF-8", withFiles("LPT\u00B2.txt"),
         Damaged("install file 2 name \"LPT\u00B2.txt\" is a reserved device name"), "valid"},
        // A long name is cut for the message at a whole character in UTF-8, at a byte in the code page.
        {"long name", withFiles(longName),
         Damaged("install file 2 name \"" + std::string(59, 'a') + "...\" contains the character ':'"),
         Damaged("install file 2 name \"" + longName.substr(0, 60) + "...\" contains the character ':'")},
    };
    for (const auto& c : cases) {
        // The same case must give the UTF-8 verdict under one magic and the ANSI verdict under the
        // other.
        EXPECT_EQ(Verdict(c.build(PackageEncoding::Utf8)), c.utf8Verdict) << c.name;
        EXPECT_EQ(Verdict(c.build(PackageEncoding::SystemAnsi)), c.ansiVerdict) << c.name;
    }
}
