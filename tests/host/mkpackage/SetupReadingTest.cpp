// mkpackage --list and --extract: what they show and write for sound setup programs, signed or not, the
// round trip through an extracted folder back to the same bytes, and refusals that leave nothing behind.
#include <gtest/gtest.h>

#include <sstream>

#include "install/package/PackageTrailer.h"
#include "tests/host/mkpackage/MkpackageFixture.h"
#include "tests/support/PeImage.h"
#include "tools/packagewriter/PackageBytes.h"

using namespace ss;
using namespace ss::test;

namespace {

// Every field set, in its most awkward form: texts that need quoting, empty texts stored with length 0
// and with -1, switches stored as 2, 0x100 and -1, numbers out of their range, a picture name with its
// switch off, and names that collide: a document and an install file, two documents, three install files.
PackageDescription Awkward() {
    PackageDescription d;
    TInstallData& h = d.header;
    h.Title = "Odd Saver";
    h.Copyright = "  (c) \"Odd\"\r\n  ";
    h.Url = "";
    h.LicenseFile = " licence.txt";
    h.BeforeFile = " LICENCE.TXT";
    h.AfterFile = "";
    h.BackgroundStartColor = static_cast<int32_t>(0xFF000000);
    h.BackgroundEndColor = 0x00123456;
    h.BackgroundDirection = 7;
    h.ShowBackground = 2;
    h.CreateStartMenuGroup = 1;
    h.CreateWebLink = 0;
    h.CreateUninstallLink = 255;
    h.CreateRunLink = 1;
    h.DesktopLinkName = "";
    h.IconFile = "readme.txt";
    h.BackgroundImageFile = "pictures/unused.jpg";
    h.CreateReadme = 1;
    h.ThemeName = "";
    d.storedWords = {{"Url", -1},           {"AfterFile", -1},        {"ThemeName", INT32_MIN},
                     {"ShowBackground", 2}, {"CreateWebLink", 0x100}, {"CreateUninstallLink", -1}};
    d.documents = {{Document::License, PackageContent::Bytes("licence")},
                   {Document::Before, PackageContent::Bytes("")},
                   {Document::Icon, PackageContent::Bytes("not an icon")}};
    d.files = {{"Odd Saver.scr", PackageContent::Bytes("MZ")},
               {"data.bin", PackageContent::Bytes("first")},
               {"readme.txt", PackageContent::Bytes("a file")},
               {"DATA.BIN", PackageContent::Bytes("second")},
               {"data.bin", PackageContent::Bytes("third")},
               {"trailing ", PackageContent::Bytes(std::string(70000, '\xFF'))}};
    return d;
}

class SetupReading : public MkpackageFolder {
protected:
    void SetUp() override {
        MkpackageFolder::SetUp();
        Write("stub.exe", TestStub(PeKind::Pe32Plus));
        Write("other.exe", TestStub(PeKind::Pe32, 5000));
    }

    // Extracts `setup` into `folder` and builds it again on `stub` as `out`; the output of both.
    std::string RoundTrip(const std::string& setup, const std::string& folder, const std::string& stub,
                          const std::string& out) const {
        std::string output, rebuilt;
        EXPECT_EQ(Run("--extract " + Arg(setup) + " " + Arg(folder), output), 0) << output;
        EXPECT_EQ(
            Run("--stub " + Arg(stub) + " -o " + Arg(out) + " " + Arg(folder + "/setup.manifest"), rebuilt),
            0)
            << rebuilt;
        return output + rebuilt;
    }

    // The demo setup as scripts/demo makes it, with stand-ins for the built screensaver.
    void MakeDemoSetup() const {
        std::filesystem::copy(SS_SOURCE_ROOT "/examples/demo-setup", dir_ / "demo");
        // Without its Setup... keys: the stand-in stub has no resources to write them into (the keys on the
        // real stubs: SetupIdentityCommandTest.cpp).
        std::string plainManifest, line;
        for (std::istringstream lines(Read("demo/demo.manifest")); std::getline(lines, line);)
            if (!line.starts_with("Setup")) plainManifest += line + "\n";
        std::filesystem::remove(dir_ / "demo/demo.manifest");
        Write("demo/demo.manifest", plainManifest);
        Write("demo/Demo Saver.scr", std::string(5000, 'S'));
        std::filesystem::copy_file(SS_SOURCE_ROOT "/examples/saver/icons/saver.ico",
                                   dir_ / "demo/Demo Saver.ico");
        std::string output;
        ASSERT_EQ(Run("--strict --stub " + Arg("stub.exe") + " -o " + Arg("demo.exe") + " " +
                          Arg("demo/demo.manifest"),
                      output),
                  0)
            << output;
    }
};

// The package part of a setup program on a stub of `stubSize` bytes, with PackageOffset cut off.
std::string PackageOf(const std::string& setup, size_t stubSize) {
    return setup.substr(stubSize, setup.size() - stubSize - kPackageTrailerSize) +
           setup.substr(setup.size() - 4);
}

} // namespace

TEST_F(SetupReading, ListShowsTheFileAndThePackageInManifestTerms) {
    Write("setup.exe", Signed(BuildSetup(MinimalPe(PeKind::Pe32Plus), Awkward()), PeKind::Pe32Plus, 512));
    std::string output;
    ASSERT_EQ(Run("--list " + Arg("setup.exe"), output), 0) << output;
    EXPECT_EQ(output, Path("setup.exe") + "\n" + R"(setup program  71544 bytes
stub           693 bytes, PE32+ x86-64
package        70339 bytes from offset 693 to 71032
encoding       the system's ANSI code page, as written before texts could be UTF-8 (shown as Windows-1252)
signed         yes: a certificate table of 512 bytes at offset 71032

header
  Title                = Odd Saver
  Copyright            = "  (c) \"Odd\"\x0D\x0A  "
  Url                  = "" (length -1)
  LicenseFile          = " licence.txt"
  BeforeFile           = " LICENCE.TXT"
  AfterFile            = "" (length -1)
  BackgroundStartColor = 0xFF000000
  BackgroundEndColor   = 0x00123456
  BackgroundDirection  = 7
  ShowBackground       = 2
  CreateStartMenuGroup = on
  CreateWebLink        = 0x00000100
  CreateUninstallLink  = 0xFFFFFFFF
  CreateConfigureLink  = off
  CreateRunLink        = on
  CreateDesktopIcon    = off
  DesktopLinkName      =
  IconFile             = readme.txt
  BackgroundImageFile  = pictures/unused.jpg
  HasBackgroundImage   = off
  CreateReadme         = on
  ReadmeFromBefore     = off
  ThemeName            = "" (length -2147483648)

documents
  LicenseFile          " licence.txt", 7 bytes
  BeforeFile           " LICENCE.TXT", 0 bytes
  IconFile             readme.txt, 11 bytes

install files
  Odd Saver.scr, 2 bytes
  data.bin, 5 bytes
  readme.txt, 6 bytes
  DATA.BIN, 6 bytes
  data.bin, 5 bytes
  "trailing ", 70000 bytes

identity: the stub's resources cannot be read: its section alignments are not sound
)");

    Write("x86.exe", BuildSetup(MinimalPe(PeKind::Pe32), Awkward()));
    ASSERT_EQ(Run("--list " + Arg("x86.exe"), output), 0) << output;
    EXPECT_NE(output.find("\nstub           " + std::to_string(MinimalPe().size()) + " bytes, PE32 i386\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("\nsigned         no\n"), std::string::npos) << output;
}

TEST_F(SetupReading, ExtractedFolderBuildsTheSameSetupProgram) {
    MakeDemoSetup();
    const std::vector<uint8_t> awkward = BuildSetup(TestStub(PeKind::Pe32Plus), Awkward());
    Write("awkward.exe", awkward);
    Write("signed.exe", Signed(awkward, PeKind::Pe32Plus));
    const std::string stubBytes = Read("stub.exe"), otherBytes = Read("other.exe");

    for (const std::string setup : {"demo.exe", "awkward.exe", "signed.exe"}) {
        const std::string folder = "x-" + setup, unsigned_ = setup == "signed.exe" ? "awkward.exe" : setup;
        const std::string output = RoundTrip(setup, folder, "stub.exe", "same-" + setup);
        EXPECT_EQ(Read("same-" + setup), Read(unsigned_)) << setup << "\n" << output;

        // On another stub: the same package, its offset the new stub's size.
        std::string restub;
        ASSERT_EQ(Run("--stub " + Arg("other.exe") + " -o " + Arg("other-" + setup) + " " +
                          Arg(folder + "/setup.manifest"),
                      restub),
                  0)
            << restub;
        const std::string moved = Read("other-" + setup);
        EXPECT_EQ(moved.substr(0, otherBytes.size()), otherBytes) << setup;
        EXPECT_EQ(PackageOf(moved, otherBytes.size()), PackageOf(Read(unsigned_), stubBytes.size())) << setup;
        MemoryStream s(std::vector<uint8_t>(moved.begin(), moved.end()));
        EXPECT_EQ(LocatePackage(s)->offset, static_cast<int64_t>(otherBytes.size())) << setup;
    }

    // Names that collide are kept apart, each with its own content.
    EXPECT_EQ(Entries("x-awkward.exe"),
              (std::vector<std::string>{"documents", "documents (2)", "files", "files (2)", "files (3)",
                                        "setup.manifest"}));
    EXPECT_EQ(Read("x-awkward.exe/documents/ licence.txt"), "licence");
    EXPECT_EQ(Read("x-awkward.exe/documents (2)/ LICENCE.TXT"), "");
    EXPECT_EQ(Read("x-awkward.exe/documents/readme.txt"), "not an icon");
    EXPECT_EQ(Read("x-awkward.exe/files/readme.txt"), "a file");
    EXPECT_EQ(Read("x-awkward.exe/files/data.bin"), "first");
    EXPECT_EQ(Read("x-awkward.exe/files (2)/DATA.BIN"), "second");
    EXPECT_EQ(Read("x-awkward.exe/files (3)/data.bin"), "third");
    EXPECT_EQ(Entries("x-demo.exe/files"), (std::vector<std::string>{"Demo Saver.scr", "DemoSaver.dat"}));
}

TEST_F(SetupReading, WhatHasNoSoundPackageIsRefusedAndNothingIsWritten) {
    std::vector<uint8_t> cut = BuildSetup(MinimalPe(), Awkward());
    cut.erase(cut.end() - 1000, cut.end() - 100);
    Write("cut.exe", cut);
    Write("tiny.exe", "MZ");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"stub.exe", Path("stub.exe") + ": it carries no setup package"},
        {"tiny.exe", Path("tiny.exe") + ": it carries no setup package"},
        {"cut.exe", Path("cut.exe") + ": The setup package is damaged: install file 6 \"trailing \" (70000 "
                                      "bytes) runs past the end of the package."},
        {"missing.exe", "Cannot open file " + Path("missing.exe")},
    };
    for (const auto& c : cases) {
        for (const std::string command : {"--list ", "--extract "}) {
            std::string output;
            const std::string folder = command == "--list " ? "" : " " + Arg("folder");
            EXPECT_EQ(Run(command + Arg(c.file) + folder, output), c.file == "missing.exe" ? 3 : 2)
                << command << c.file;
            EXPECT_EQ(output, "mkpackage: " + c.message + "\n") << command << c.file;
            EXPECT_FALSE(std::filesystem::exists(dir_ / "folder")) << c.file;
        }
    }
}

TEST_F(SetupReading, ExtractRefusesAFolderInUseAndTakesBackAFailedWrite) {
    Write("setup.exe", BuildSetup(MinimalPe(), Awkward()));
    Write("used/keep.txt", "mine");
    std::string output;
    EXPECT_EQ(Run("--extract " + Arg("setup.exe") + " " + Arg("used"), output), 2);
    EXPECT_EQ(output, "mkpackage: the folder '" + Path("used") + "' is not empty\n");
    EXPECT_EQ(Entries("used"), std::vector<std::string>{"keep.txt"});

    // A name longer than this file system takes: what was written before it goes again.
    PackageDescription tooLong = Awkward();
    tooLong.files.push_back({std::string(300, 'n'), PackageContent::Bytes("x")});
    Write("long.exe", BuildSetup(MinimalPe(), tooLong));
    std::filesystem::create_directory(dir_ / "empty");
    for (const std::string folder : {"empty", "new"}) {
        EXPECT_EQ(Run("--extract " + Arg("long.exe") + " " + Arg(folder), output), 3) << folder;
        EXPECT_NE(output.find("(nothing was left in '" + Path(folder) + "')"), std::string::npos) << output;
    }
    EXPECT_TRUE(Entries("empty").empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "new"));
}

// Names stored in Windows-1252 (the original magic); extracted, they are files with the same letters in
// UTF-8, and built again they are stored as they were, behind the same magic.
TEST_F(SetupReading, ExtractsWindows1252NamesAsUtf8FilesAndStoresThemAgain) {
    PackageDescription d;
    d.header.Title = "Caf\xE9";
    d.files = {{"Caf\xE9.scr", PackageContent::Bytes("MZ")}, {"\x80 \x81.dat", PackageContent::Bytes("x")}};
    Write("cafe.exe", BuildSetup(TestStub(PeKind::Pe32Plus), d));
    const std::string output = RoundTrip("cafe.exe", "x-cafe", "stub.exe", "same-cafe.exe");
    EXPECT_EQ(Entries("x-cafe/files"),
              (std::vector<std::string>{"Caf\xC3\xA9.scr", "\xE2\x82\xAC \xC2\x81.dat"}));
    EXPECT_EQ(Read("same-cafe.exe"), Read("cafe.exe")) << output;
}

// A UTF-8 package: names in any alphabet become files of the same names; those Windows takes for one (letter
// case in Cyrillic, Greek and fullwidth Latin, dots at the end) are kept apart; building again gives the
// same bytes, behind the UTF-8 magic.
TEST_F(SetupReading, ExtractsUtf8NamesAndKeepsApartWhatWindowsTakesForOne) {
    PackageDescription d;
    d.encoding = PackageEncoding::Utf8;
    d.header.Title = "\u591C\u7A7A";
    d.header.Copyright = " \u00A9 \u0081";
    d.files = {{"\u591C\u7A7A.scr", PackageContent::Bytes("MZ")},
               {"\u0401\u043B\u043A\u0430.txt", PackageContent::Bytes("first")},
               {"\u0451\u041B\u041A\u0410.TXT.", PackageContent::Bytes("second")},
               {"\u03A3\u03BF\u03C6\u03AF\u03B1", PackageContent::Bytes("third")},
               {"\u03C3\u039F\u03A6\u038A\u0391", PackageContent::Bytes("fourth")},
               {"\uFF41\uFF42", PackageContent::Bytes("fifth")},
               {"\uFF21\uFF22", PackageContent::Bytes("sixth")}};
    Write("night.exe", BuildSetup(TestStub(PeKind::Pe32Plus), d));
    const std::string output = RoundTrip("night.exe", "x-night", "stub.exe", "same-night.exe");
    EXPECT_EQ(Read("same-night.exe"), Read("night.exe")) << output;
    EXPECT_EQ(Entries("x-night"), (std::vector<std::string>{"files", "files (2)", "setup.manifest"}));
    EXPECT_EQ(Entries("x-night/files"),
              (std::vector<std::string>{"\u03A3\u03BF\u03C6\u03AF\u03B1", "\u0401\u043B\u043A\u0430.txt",
                                        "\u591C\u7A7A.scr", "\uFF41\uFF42"}));
    EXPECT_EQ(Read("x-night/files (2)/\u0451\u041B\u041A\u0410.TXT."), "second");
    EXPECT_EQ(Read("x-night/files (2)/\u03C3\u039F\u03A6\u038A\u0391"), "fourth");
    EXPECT_EQ(Read("x-night/files (2)/\uFF21\uFF22"), "sixth");
    const std::string manifest = Read("x-night/setup.manifest");
    EXPECT_NE(
        manifest.find("\nPackageEncoding = utf-8\nTitle = \u591C\u7A7A\nCopyright = \" \u00A9 \\x81\"\n"),
        std::string::npos)
        << manifest;
}
