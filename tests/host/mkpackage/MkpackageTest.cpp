// mkpackage: the manifest parser's results and refusals, and the command's output, exit codes and
// clean failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "tests/host/mkpackage/MkpackageFixture.h"
#include "tools/mkpackage/Manifest.h"
#include "tools/mkpackage/ManifestValue.h"
#include "tools/mkpackage/TextEncoding.h"
#include "tools/packagewriter/PackageBytes.h"

using namespace ss;
namespace fs = std::filesystem;

namespace {

// Fixture for every mkpackage test in this file; SetUp writes the inputs that the manifests and
// command lines below name by relative path, each with its own content so read-back checks can
// tell them apart.
class Mkpackage : public test::MkpackageFolder {
protected:
    void SetUp() override {
        MkpackageFolder::SetUp();
        // The CRLF ending is kept so the read-back test can confirm a document is stored byte for
        // byte, line endings included.
        Write("docs/license.txt", "licence\r\n");
        Write("docs/before.txt", "before");
        Write("other/README.TXT", "readme");
        Write("saver.ico", "ICON");
        Write("back.jpg", "JPEG");
        Write("My Saver.scr", "MZ saver");
        // 40000 bytes is far beyond the 20-block file size limit that
        // MessagesShowControlBytesEscapedAndNameTheFile sets, so a build that includes data.bin
        // cannot be written whole there.
        Write("data.bin", std::string(40000, 'd'));
        Write("other/DATA.BIN", "x");
        // con.scr exists and is readable, so its refusal can only come from the reserved device
        // name check, not from a missing file.
        Write("con.scr", "x");
        // The stub's byte length is where the package must begin in the read-back tests.
        Write("stub.exe", test::TestStub());
    }

    // Gives the manifest error text, or "parsed" when Parse throws nothing. A case that wrongly
    // succeeds then fails with a readable value. Exceptions other than EManifestError still
    // propagate and fail the test.
    std::string ParseError(const std::string& text) const {
        try {
            Parse(text);
            return "parsed";
        } catch (const EManifestError& e) {
            return e.Message();
        }
    }

    // Failure tests check that this list is empty, so a refused or failed build leaves no output
    // and no partial file in out.
    std::vector<std::string> OutFolder() const { return Entries("out"); }
};

// Covers CRLF endings, both comment markers, a blank line, and a value holding '=' that is kept
// whole. It also has an empty value (AfterFile), padding around key and value, hex and decimal
// numbers, and the switch spellings On, TRUE, 1, off, on, false and 0.
const char* const kFullManifest = "# A setup with everything\r\n"
                                  "Title = My Saver\r\n"
                                  "Copyright = (c) 2024 Example = Co\r\n"
                                  "Url = http://example.org/\r\n"
                                  "\r\n"
                                  "; documents\r\n"
                                  "LicenseFile = docs/license.txt\r\n"
                                  "BeforeFile = docs/before.txt\r\n"
                                  "AfterFile =\r\n"
                                  "IconFile = saver.ico\r\n"
                                  "BackgroundImageFile = back.jpg\r\n"
                                  "HasBackgroundImage = On\r\n"
                                  "  BackgroundStartColor   =   0x00FF0000  \r\n"
                                  "BackgroundEndColor = 255\r\n"
                                  "BackgroundDirection = 3\r\n"
                                  "ShowBackground = TRUE\r\n"
                                  "CreateStartMenuGroup = 1\r\n"
                                  "CreateWebLink = off\r\n"
                                  "CreateUninstallLink = on\r\n"
                                  "CreateConfigureLink = false\r\n"
                                  "CreateRunLink = on\r\n"
                                  "CreateDesktopIcon = on\r\n"
                                  "DesktopLinkName = My Saver\r\n"
                                  "CreateReadme = on\r\n"
                                  "ReadmeFromBefore = 0\r\n"
                                  "ThemeName = MetalLuna\r\n"
                                  "File = My Saver.scr\r\n"
                                  "File = data.bin\r\n";

} // namespace

TEST_F(Mkpackage, ManifestSetsEveryFieldAndKeepsBaseNames) {
    // Only the package part of the parse result is checked.
    const PackageDescription d = Parse(kFullManifest).package;
    // Keys given as off, false, 0 or empty are not set here, so they must equal a
    // default-constructed TInstallData's fields.
    TInstallData expected;
    expected.Title = "My Saver";
    expected.Copyright = "(c) 2024 Example = Co";
    expected.Url = "http://example.org/";
    // Document keys give paths, but only the base name is kept: docs/license.txt becomes
    // license.txt.
    expected.LicenseFile = "license.txt";
    expected.BeforeFile = "before.txt";
    expected.IconFile = "saver.ico";
    expected.BackgroundImageFile = "back.jpg";
    expected.HasBackgroundImage = 1;
    expected.BackgroundStartColor = 0x00FF0000;
    expected.BackgroundEndColor = 255;
    expected.BackgroundDirection = 3;
    expected.ShowBackground = expected.CreateStartMenuGroup = expected.CreateUninstallLink = 1;
    expected.CreateRunLink = expected.CreateDesktopIcon = expected.CreateReadme = 1;
    expected.DesktopLinkName = "My Saver";
    expected.ThemeName = "MetalLuna";
    EXPECT_EQ(d.header, expected);
    // Four documents are the four non-empty document keys: licence, before, icon and background
    // image. The empty AfterFile adds none.
    EXPECT_EQ(d.documents.size(), 4u);
    ASSERT_EQ(d.files.size(), 2u);
    EXPECT_EQ(d.files[0].name, "My Saver.scr");
    EXPECT_EQ(d.files[1].name, "data.bin");

    // A picture named while its switch is off is not read, so it need not exist; its value is kept as a text.
    const PackageDescription off =
        Parse("BackgroundImageFile = pictures/gone.jpg\nFile = data.bin\n").package;
    // Unlike the documents above, the unread picture keeps its folder in the stored value.
    EXPECT_EQ(off.header.BackgroundImageFile, "pictures/gone.jpg");
    EXPECT_TRUE(off.documents.empty());
    // No value used an exact form, so no stored words are recorded.
    EXPECT_TRUE(off.storedWords.empty());
}

TEST_F(Mkpackage, ManifestErrorsNameTheLineAndTheField) {
    const std::string file = "File = data.bin\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"Titel = x\n" + file, "m.txt:1: unknown key 'Titel' (mkpackage --help lists the keys)"},
        {"Title\n" + file, "m.txt:1: expected 'Key = value', found 'Title'"},
        {"Title = a\n# again\nTitle = b\n" + file, "m.txt:3: Title is given twice (first on line 1)"},
        {"BackgroundEndColor = blue\n" + file,
         "m.txt:1: BackgroundEndColor: 'blue' is not a number (decimal, or hex with 0x; 32 bits)"},
        {"BackgroundStartColor = 0x100000000\n" + file,
         "m.txt:1: BackgroundStartColor: '0x100000000' is not a number (decimal, or hex with 0x; 32 bits)"},
        {"ShowBackground = yes\n" + file,
         "m.txt:1: ShowBackground: 'yes' is not a switch (on, off, true, false, or the stored number)"},
        {"Copyright = \"(c) 2024\n" + file, "m.txt:1: Copyright: the closing quote is missing"},
        {"Copyright = \"a\\tb\"\n" + file,
         "m.txt:1: Copyright: unknown escape in a quoted text (\\\\, \\\", \\xHH and \\uHHHH are known)"},
        {"Copyright = \"a\\u12G4\"\n" + file,
         "m.txt:1: Copyright: unknown escape in a quoted text (\\\\, \\\", \\xHH and \\uHHHH are known)"},
        {"Copyright = \"\\uD83D\\uDE00\"\n" + file,
         "m.txt:1: Copyright: \\uD83D is half of a surrogate pair"},
        {"Url = \"\" (length 3)\n" + file, "m.txt:1: Url: (length 3) is not a negative length"},
        {"Url = \"x\" (length -1)\n" + file, "m.txt:1: Url: a stored length can only follow an empty text"},
        {"Url = \"x\" y\n" + file, "m.txt:1: Url: unexpected 'y' after the closing quote"},
        {"File = \"data.bin\" (length -1)\n",
         "m.txt:1: File: unexpected '(length -1)' after the closing quote"},
        {"Title = a/b\n" + file, "m.txt:1: Title: the name 'a/b' contains the character '/'"},
        {"DesktopLinkName = ..\n" + file, "m.txt:1: DesktopLinkName: the name '..' names a folder"},
        {"LicenseFile = docs/missing.txt\n" + file,
         "m.txt:1: LicenseFile: cannot read the file '" + Path("docs/missing.txt") + "'"},
        {"IconFile = docs\n" + file, "m.txt:1: IconFile: '" + Path("docs") + "' is a folder, not a file"},
        {"File = \"da\\x00ta.bin\"\n", "m.txt:1: File: a path cannot hold the byte 0x00"},
        {"File = COM\xC2\xB9.txt\n",
         "m.txt:1: File 'COM\xC2\xB9.txt': the name 'COM\xC2\xB9.txt' is a reserved device name"},
        {"Title = LPT\xC2\xB2\n" + file, "m.txt:1: Title: the name 'LPT\xC2\xB2' is a reserved device name"},
        {"PackageEncoding = windows-1252\nTitle = Saver \xE4\xB8\xAD\n" + file,
         "m.txt:2: Title: the character U+4E2D cannot be stored: PackageEncoding = windows-1252 holds "
         "Windows-1252 texts only"},
        // The encoding is known before the first text is stored, wherever its line stands.
        {"Copyright = \"\xF0\x9F\x98\x80\"\n" + file + "PackageEncoding = Windows-1252\n",
         "m.txt:1: Copyright: the character U+1F600 cannot be stored: PackageEncoding = windows-1252 holds "
         "Windows-1252 texts only"},
        {"PackageEncoding = latin-1\n" + file,
         "m.txt:1: PackageEncoding: 'latin-1' is not an encoding a package holds (utf-8 or windows-1252)"},
        {"PackageEncoding = utf-8\n" + file + "PackageEncoding = utf-8\n",
         "m.txt:3: PackageEncoding is given twice (first on line 1)"},
        {file + "File = missing.scr\n", "m.txt:2: File: cannot read the file '" + Path("missing.scr") + "'"},
        {"File =\n", "m.txt:1: File: a path is needed"},
        {"File = con.scr\n", "m.txt:1: File 'con.scr': the name 'con.scr' is a reserved device name"},
        {"File = \"con.scr \"\n", "m.txt:1: File 'con.scr ': the name 'con.scr ' is a reserved device name"},
        {"BackgroundImageFile = docs/a:b.jpg\nHasBackgroundImage = on\n" + file,
         "m.txt:1: BackgroundImageFile: the name 'a:b.jpg' contains the character ':'"},
        {"HasBackgroundImage = on\n" + file,
         "m.txt: HasBackgroundImage is on but no BackgroundImageFile is given"},
        {"Title = My Saver\n", "m.txt: no install file: add a line 'File = <path>'"},
    };
    // The failing manifest text is printed with a mismatch, so the bad case can be found.
    for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.message) << c.text;
}

// Builds a setup program from the full manifest and reads it back. The package starts right after
// the unchanged stub bytes. It holds the header, then each document as a package int size and its
// bytes, then the install files.
TEST_F(Mkpackage, WritesASetupProgramThatReadsBack) {
    Write("setup.txt", kFullManifest);
    std::string output;
    // Each path is single-quoted because the arguments form one shell command line and some names
    // hold spaces.
    ASSERT_EQ(Run("--stub '" + Path("stub.exe") + "' -o '" + Path("out/setup.exe") + "' '" +
                      Path("setup.txt") + "'",
                  output),
              0)
        << output;
    // The output folder holds only setup.exe, so no temporary file is left beside it.
    EXPECT_EQ(OutFolder(), std::vector<std::string>{"setup.exe"});
    // The written setup program gets the owner's execute permission.
    EXPECT_TRUE((fs::status(Path("out/setup.exe")).permissions() & fs::perms::owner_exec) != fs::perms::none);

    MemoryStream s(ReadFileBytes(Path("out/setup.exe")));
    const auto location = LocatePackage(s);
    ASSERT_TRUE(location);
    const auto stubSize = static_cast<int64_t>(test::TestStub().size());
    // The offset equal to the stub's size shows the stub is copied whole and the package follows
    // it directly.
    EXPECT_EQ(location->offset, stubSize);
    EXPECT_EQ(ValidatePackage(s, *location).installFileCount, 2);
    // Reading starts at the package offset because the header is its first item.
    s.SetPosition(stubSize);
    const TInstallData header = ReadInstallData(s);
    EXPECT_EQ(header, Parse(kFullManifest).package.header);
    // Documents are stored in this order: licence, before, icon, background image. The empty
    // AfterFile takes no slot.
    const std::vector<std::string> contents = {"licence\r\n", "before", "ICON", "JPEG"};
    for (const std::string& content : contents) {
        const int32_t size = ReadPackageInt(s);
        std::string data(static_cast<size_t>(size), '\0');
        s.ReadBuffer(data.data(), size);
        EXPECT_EQ(data, content);
    }
    // The first install file entry is its name, then its size: 8 is the length of "MZ saver".
    EXPECT_EQ(ReadPackageString(s), "My Saver.scr");
    EXPECT_EQ(ReadPackageInt(s), 8);
}

// Exit codes: 1 for command-line misuse such as a missing -o, an extra argument or a bad --arch. 2
// for a manifest refused by its content. 3 when an input cannot be read. Every failure leaves out
// empty.
TEST_F(Mkpackage, FailuresExitByTheRuleNamingTheCauseAndLeaveNoOutput) {
    Write("missing.txt", "Title = x\nLicenseFile = docs/nothere.txt\nFile = data.bin\n");
    Write("badkey.txt", "Title = x\nColour = 0\nFile = data.bin\n");
    Write("good.txt", "File = data.bin\n");
    // The leading and trailing spaces let these pieces be joined straight into a command line.
    const std::string out = " -o '" + Path("out/setup.exe") + "' ";
    const std::string stub = " --stub '" + Path("stub.exe") + "' ";
    const struct {
        std::string args;
        int code;
        std::string mentions;
    } cases[] = {
        {stub + Path("good.txt"), 1, "usage: mkpackage"},
        {stub + out + Path("good.txt") + " --verbose", 1, "unexpected argument '--verbose'"},
        {stub + out + Path("badkey.txt"), 2, "badkey.txt:2: unknown key 'Colour'"},
        {stub + out + Path("missing.txt"), 3, "nothere.txt"},
        {stub + out + Path("absent.txt"), 3, "cannot read the manifest '" + Path("absent.txt") + "'"},
        {stub + out + Path("docs"), 3,
         "mkpackage: the manifest '" + Path("docs") + "' is a folder: name the manifest file in it\n"},
        {" --stub '" + Path("nostub.exe") + "'" + out + Path("good.txt"), 3,
         "Cannot open file " + Path("nostub.exe")},
        {stub + out + "--arch arm64 " + Path("good.txt"), 1, "--arch takes x64 or x86, not 'arm64'"},
    };
    // Only a substring is checked, because the full output may hold more than the cause.
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(Run(c.args, output), c.code) << c.args;
        EXPECT_NE(output.find(c.mentions), std::string::npos) << output;
        EXPECT_TRUE(OutFolder().empty()) << c.args;
    }

    // A stub that already carries a package, and an existing output kept when the build fails.
    std::string output;
    // A good build first, so there is an existing output and a stub that already holds a package.
    ASSERT_EQ(Run(stub + out + Path("good.txt"), output), 0) << output;
    const std::vector<uint8_t> before = ReadFileBytes(Path("out/setup.exe"));
    // The setup program just built is refused as a stub with exit 2, because it already carries a
    // package.
    EXPECT_EQ(Run(" --stub '" + Path("out/setup.exe") + "'" + out + Path("good.txt"), output), 2);
    EXPECT_NE(output.find("already carries a package"), std::string::npos) << output;
    // A build that fails with exit 3 leaves the earlier output byte for byte as it was, with no
    // other entry beside it.
    EXPECT_EQ(Run(stub + out + Path("missing.txt"), output), 3);
    EXPECT_EQ(ReadFileBytes(Path("out/setup.exe")), before);
    EXPECT_EQ(OutFolder(), std::vector<std::string>{"setup.exe"});
}

// An output path that resolves to any input is refused with exit 2 and the input is left
// untouched. Inputs include the manifest, the stub and documents, reached directly, through ..,
// through a symlink, or as a hard link to the same file. A folder or a device as output is refused
// too.
TEST_F(Mkpackage, AnOutputThatIsAnInputOrNoRegularFileIsRefusedAndKept) {
    Write("m.txt",
          "Title = My Saver\nLicenseFile = docs/license.txt\nFile = My Saver.scr\nFile = data.bin\n");
    // The symlink is reported as the stub it points to, and the hard link as data.bin, so inputs
    // are matched by the file itself rather than by path text.
    std::filesystem::create_symlink(Path("stub.exe"), Path("out/link.exe"));
    std::filesystem::create_hard_link(Path("data.bin"), Path("out/hard.bin"));
    const struct {
        std::string output;
        std::string problem;
    } cases[] = {
        {Path("m.txt"), "is the input '" + Path("m.txt") + "'"},
        {Path("stub.exe"), "is the input '" + Path("stub.exe") + "'"},
        {Path("docs/../stub.exe"), "is the input '" + Path("stub.exe") + "'"},
        {Path("out/link.exe"), "is the input '" + Path("stub.exe") + "'"},
        {Path("docs/license.txt"), "is the input '" + Path("docs/license.txt") + "'"},
        {Path("out/hard.bin"), "is the input '" + Path("data.bin") + "'"},
        {Path("docs"), "is a folder"},
        {"/dev/null", "exists and is not a regular file (a device or the like)"},
    };
    for (const auto& c : cases) {
        // Only regular files are read beforehand; the folder and the device cannot be read as
        // text.
        const std::string before = c.output == Path("docs") || c.output == "/dev/null" ? "" : Read(c.output);
        std::string output;
        EXPECT_EQ(Run("--stub " + Arg("stub.exe") + " -o '" + c.output + "' " + Arg("m.txt"), output), 2)
            << c.output;
        // The whole message is compared. Only an output that is an input adds ": it would be
        // destroyed".
        EXPECT_EQ(output, "mkpackage: the output '" + c.output + "' " + c.problem +
                              (c.problem.starts_with("is the input") ? ": it would be destroyed\n" : "\n"))
            << output;
        // An empty before means nothing was read, so there is nothing to compare.
        if (!before.empty()) {
            EXPECT_EQ(Read(c.output), before) << c.output;
        }
    }
    // /dev/null is still a character device, so it was not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    // docs still holds only its two files, so nothing was written into the folder given as output.
    EXPECT_EQ(Entries("docs"), (std::vector<std::string>{"before.txt", "license.txt"}));
    // out holds only the two links made above; no refused run added anything.
    EXPECT_EQ(OutFolder(), (std::vector<std::string>{"hard.bin", "link.exe"}));
}

// Each stub that is not a windowed Install.exe for a supported processor is refused with exit 2
// and exactly one message line, with or without --strict. Then real test stubs of both PE kinds
// are accepted.
TEST_F(Mkpackage, AStubThatIsNotInstallExeIsRefusedInOneLine) {
    Write("m.txt", "File = data.bin\n");
    std::vector<uint8_t> console = test::TestStub(), arm = test::TestStub(test::PeKind::Pe32);
    // Patched copies of the test stub change one header field each, so every refusal has a single
    // cause.
    test::Put16(console, test::kOptionalHeader + 68, 3);
    test::Put16(arm, test::kPeHeader + 4, 0x01C4);
    // A minimal PE given the windowed subsystem passes the earlier checks and fails only on its
    // missing version information.
    std::vector<uint8_t> noVersion = test::MinimalPe(test::PeKind::Pe32Plus);
    test::Put16(noVersion, test::kOptionalHeader + 68, test::kWindowedSubsystem);
    Write("text.exe", "not a PE\n");
    Write("empty.exe", "");
    Write("console.exe", console);
    Write("arm.exe", arm);
    Write("noversion.exe", noVersion);
    const struct {
        std::string stub;
        std::string problem;
    } cases[] = {
        {Path("text.exe"), "it is not a Windows program"},
        {Path("empty.exe"), "it is not a Windows program"},
        {MKPACKAGE_PATH, "it is not a Windows program"}, // a Linux program
        {Path("console.exe"), "it is not a windowed Windows program (a console program or a driver)"},
        {Path("arm.exe"), "it is a Windows program for another processor (machine 0x01C4)"},
        {Path("noversion.exe"), "its version information does not give the original file name Install.exe"},
    };
    for (const auto& c : cases) {
        // The same refusal and message with --strict show these checks do not depend on it.
        for (const std::string strict : {"", "--strict "}) {
            std::string output;
            EXPECT_EQ(Run(strict + "--stub '" + c.stub + "' -o " + Arg("out/setup.exe") + " " + Arg("m.txt"),
                          output),
                      2)
                << c.stub;
            EXPECT_EQ(output, "mkpackage: the stub '" + c.stub + "' is not Install.exe: " + c.problem + "\n");
        }
    }
    // No refusal left an output.
    EXPECT_TRUE(OutFolder().empty());
    std::string output;
    // Each kind builds out/ours.exe again, writing over the last one, and must exit 0.
    for (const test::PeKind kind : {test::PeKind::Pe32, test::PeKind::Pe32Plus}) {
        Write("ours.exe", test::TestStub(kind));
        EXPECT_EQ(
            Run("--stub " + Arg("ours.exe") + " -o " + Arg("out/ours.exe") + " " + Arg("m.txt"), output), 0)
            << output;
    }
}

// Without --stub, the stub lies beside mkpackage, as in the kit: Install-x64.exe, or Install-x86.exe with
// --arch x86; without one there, one line says so.
TEST_F(Mkpackage, TakesTheKitsStubBesideItself) {
    // mkpackage is copied into kit, so the stub is looked up beside the copy rather than beside
    // the built program.
    fs::create_directories(dir_ / "kit");
    fs::copy_file(MKPACKAGE_PATH, dir_ / "kit/mkpackage");
    const std::vector<uint8_t> x86 = test::TestStub(test::PeKind::Pe32);
    Write("kit/Install-x86.exe", x86);
    Write("good.txt", "File = data.bin\n");
    const std::string kit = "'" + Path("kit/mkpackage") + "' ";
    const std::string out = " -o '" + Path("out/setup.exe") + "' ";
    std::string output;
    // RunProgram runs the given program; --arch x86 picks Install-x86.exe, and the output begins
    // with exactly its bytes.
    ASSERT_EQ(RunProgram(kit + "--arch x86" + out + Path("good.txt"), output), 0) << output;
    EXPECT_EQ(Read("out/setup.exe").substr(0, x86.size()), std::string(x86.begin(), x86.end()));

    // Without --arch the default x64 stub is sought. No Install-x64.exe sits in kit, so usage exit
    // 1 follows, naming the path it looked for.
    EXPECT_EQ(RunProgram(kit + out + Path("good.txt"), output), 1);
    EXPECT_EQ(output,
              "mkpackage: no stub: give --stub <Install.exe>, or keep Install-x64.exe beside mkpackage as "
              "the kit has it (there is no " +
                  Path("kit/Install-x64.exe") + ")\n");
}

// With PackageEncoding = windows-1252 the package stores names in Windows-1252: a UTF-8 name is stored in
// it, and a name it cannot hold is refused, naming the file.
TEST_F(Mkpackage, StoresNamesInWindows1252WhenTheManifestSaysSo) {
    // The names on disk are UTF-8, and the manifest names them in UTF-8 too.
    Write("Caf\xC3\xA9 \xE2\x82\xAC.scr", "MZ");
    Write("\xE6\x97\xA5.dat", "x");
    const std::string windows1252 = "PackageEncoding = windows-1252\n";
    const Manifest manifest = Parse(windows1252 + "File = Caf\xC3\xA9 \xE2\x82\xAC.scr\n");
    // The windows-1252 key maps to the SystemAnsi package encoding.
    EXPECT_EQ(manifest.package.encoding, PackageEncoding::SystemAnsi);
    // The file is found by its UTF-8 name, but its stored name is converted to Windows-1252 bytes.
    EXPECT_EQ(manifest.package.files.at(0).name, "Caf\xE9 \x80.scr");
    // A character outside Windows-1252 is refused with the file's name in the prefix and the
    // character's code point in the message.
    EXPECT_EQ(ParseError(windows1252 + "File = \xE6\x97\xA5.dat\n"),
              "m.txt:2: File '\xE6\x97\xA5.dat': the character U+65E5 cannot be stored: PackageEncoding = "
              "windows-1252 holds Windows-1252 texts only");
}

// By default the package is UTF-8: every text and name exactly as the manifest gives it, behind the UTF-8
// magic; --list shows it as written and --extract gives it back, building the same bytes again.
TEST_F(Mkpackage, StoresUtf8TextsAndNamesExactlyAsWritten) {
    const std::string starrySky = "\u0417\u0432\u0451\u0437\u0434\u043D\u043E\u0435 \u043D\u0435\u0431\u043E";
    const std::string nightSky = "\u591C\u7A7A.dat", cafe = "Caf\u00E9 Nights";
    Write(starrySky + ".scr", "MZ saver");
    Write(nightSky, "data");
    Write(cafe + ".txt", "licence");
    // No PackageEncoding line, so the package takes the default UTF-8 encoding.
    Write("m.txt", "Title = " + starrySky +
                       "\nCopyright = \u00A9 2026 \u6F22\u5B57 \U0001F600\nDesktopLinkName = " + cafe +
                       "\nLicenseFile = " + cafe + ".txt\nFile = " + starrySky + ".scr\nFile = " + nightSky +
                       "\n");
    std::string output;
    ASSERT_EQ(
        Run("--strict --stub " + Arg("stub.exe") + " -o " + Arg("out/a.exe") + " " + Arg("m.txt"), output), 0)
        << output;

    MemoryStream s(ReadFileBytes(Path("out/a.exe")));
    const auto location = LocatePackage(s);
    ASSERT_TRUE(location);
    // The package location reports its encoding as UTF-8.
    EXPECT_EQ(location->encoding, PackageEncoding::Utf8);
    EXPECT_EQ(ValidatePackage(s, *location).installFileCount, 2);
    s.SetPosition(location->offset);
    const TInstallData header = ReadInstallData(s);
    EXPECT_EQ(header.Title, starrySky);
    EXPECT_EQ(header.Copyright, "\u00A9 2026 \u6F22\u5B57 \U0001F600");
    EXPECT_EQ(header.DesktopLinkName, cafe);
    EXPECT_EQ(header.LicenseFile, cafe + ".txt");
    // Skips the licence document, a 4-byte size plus the 7 bytes of "licence". The next item is
    // the first install file's name.
    s.Seek(4 + 7, SeekOrigin::Current); // the licence
    EXPECT_EQ(ReadPackageString(s), starrySky + ".scr");
    // Skips the first file's 4-byte size and its 8 bytes of "MZ saver" to reach the second file's
    // name.
    s.Seek(4 + 8, SeekOrigin::Current);
    EXPECT_EQ(ReadPackageString(s), nightSky);

    ASSERT_EQ(Run("--list " + Arg("out/a.exe"), output), 0) << output;
    EXPECT_NE(output.find("\nencoding       UTF-8\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\n  Title                = " + starrySky + "\n"), std::string::npos) << output;
    // The listing gives each install file with its size; "data" is 4 bytes.
    EXPECT_NE(output.find("\n  " + nightSky + ", 4 bytes\n"), std::string::npos) << output;

    // --extract writes setup.manifest with the files and documents in subfolders beneath x.
    ASSERT_EQ(Run("--extract " + Arg("out/a.exe") + " " + Arg("x"), output), 0) << output;
    const std::string extracted = Read("x/setup.manifest");
    // The extracted manifest states its PackageEncoding line even though the source manifest left
    // it out.
    EXPECT_NE(extracted.find("\nPackageEncoding = utf-8\nTitle = " + starrySky + "\n"), std::string::npos)
        << extracted;
    EXPECT_EQ(Read("x/files/" + nightSky), "data");
    EXPECT_EQ(Read("x/documents/" + cafe + ".txt"), "licence");
    ASSERT_EQ(
        Run("--stub " + Arg("stub.exe") + " -o " + Arg("out/b.exe") + " " + Arg("x/setup.manifest"), output),
        0)
        << output;
    // Building from the extracted manifest gives the same bytes. Leaving out --strict here does
    // not change the output.
    EXPECT_EQ(Read("out/b.exe"), Read("out/a.exe"));
}

TEST_F(Mkpackage, HelpDocumentsEveryHeaderField) {
    std::string output;
    ASSERT_EQ(Run("--help", output), 0);
    // Each header field name must open an indented help line and be followed by a space, so a
    // field missing from --help fails by name.
    for (const HeaderField& field : PackageHeaderFields()) {
        EXPECT_NE(output.find("\n  " + std::string(field.name) + " "), std::string::npos) << field.name;
    }
    EXPECT_NE(output.find("File = <path>"), std::string::npos);
}

// Exact forms keep what a bare value would lose. Quotes keep edge whitespace and allow escapes.
// "(length -N)" after an empty quoted text records a stored word. A switch number other than 0 or
// 1 stores its low byte in the field and its full value as a stored word.
TEST_F(Mkpackage, ExactFormsSayWhatABareValueCannot) {
    const std::string file = "\nFile = data.bin\n";
    const struct {
        std::string line;
        std::string copyright;
        uint8_t webLink;
        StoredWords words;
    } cases[] = {
        {"Copyright = \"  padded\t\"", "  padded\t", 0, {}},
        {"Copyright = \"say \\\"hi\\\"\\x0D\\x0anext \\\\ end\"", "say \"hi\"\r\nnext \\ end", 0, {}},
        {"Copyright = a \"quoted\" word", "a \"quoted\" word", 0, {}},
        {"Copyright = \"\"", "", 0, {}},
        {"Copyright = \"\"   (length -1)", "", 0, {{"Copyright", -1}}},
        {"Copyright = \"\" (length -2147483648)", "", 0, {{"Copyright", INT32_MIN}}},
        {"LicenseFile = \"\" (length -1)", "", 0, {{"LicenseFile", -1}}},
        {"CreateWebLink = ON", "", 1, {}},
        {"CreateWebLink = 1", "", 1, {}},
        {"CreateWebLink = 2", "", 2, {{"CreateWebLink", 2}}},
        {"CreateWebLink = 0x100", "", 0, {{"CreateWebLink", 256}}},
        {"CreateWebLink = -1", "", 255, {{"CreateWebLink", -1}}},
        {"CreateWebLink = 0xFFFFFF01", "", 1, {{"CreateWebLink", -255}}},
    };
    for (const auto& c : cases) {
        const PackageDescription d = Parse(c.line + file).package;
        EXPECT_EQ(d.header.Copyright, c.copyright) << c.line;
        EXPECT_EQ(d.header.CreateWebLink, c.webLink) << c.line;
        EXPECT_EQ(d.storedWords, c.words) << c.line;
        EXPECT_TRUE(d.documents.empty()) << c.line;
    }
    const TInstallData numbers =
        Parse("BackgroundStartColor = 0xFF000000\nBackgroundDirection = 7" + file).package.header;
    // Hex above 0x7FFFFFFF is taken as its 32-bit pattern, so it reads back as a negative int32_t.
    EXPECT_EQ(numbers.BackgroundStartColor, static_cast<int32_t>(0xFF000000));
    EXPECT_EQ(numbers.BackgroundDirection, 7);
}

// Each Windows-1252 text is formatted for a manifest, parsed back, and converted to Windows-1252.
// The result must equal the original, stored length included. A value is written bare unless it
// has edge whitespace, a leading quote, a control byte, or a byte with no character.
TEST(ManifestValue, EveryTextReadsBackAsItWasWrittenAndBareWhenItCan) {
    std::string everyByte;
    // All 256 byte values, so the round trip covers every byte the encoding can hold.
    for (int c = 0; c < 256; ++c) everyByte.push_back(static_cast<char>(c));
    const struct {
        std::string text;
        std::optional<int32_t> length;
        std::string written;
    } cases[] = {
        {"My Saver", {}, "My Saver"},
        {"", {}, ""},
        {"a \"b\" = c # d", {}, "a \"b\" = c # d"},
        {"Caf\xE9", {}, "Caf\xC3\xA9"},
        {"\x80 \x81", {}, "\"\xE2\x82\xAC \\x81\""},
        {" lead", {}, "\" lead\""},
        {"trail\t", {}, "\"trail\\x09\""},
        {"\"starts", {}, "\"\\\"starts\""},
        {"line\r\nbreak\\", {}, "\"line\\x0D\\x0Abreak\\\\\""},
        {"", -1, "\"\" (length -1)"},
        {everyByte, {}, ""},
    };
    for (const auto& c : cases) {
        const std::string written = FormatManifestText(c.text, PackageEncoding::SystemAnsi, c.length);
        // An empty expected form means only the round trip is checked, as for everyByte. The empty
        // text itself is still compared.
        if (!c.written.empty() || c.text.empty()) {
            EXPECT_EQ(written, c.written) << c.text;
        }
        const ManifestText read = ParseManifestText(written, true);
        // Parsing yields UTF-8, so the text is converted back before it is compared with the
        // original bytes.
        EXPECT_EQ(Utf8ToCp1252(read.text).bytes, c.text) << written;
        EXPECT_EQ(read.storedLength, c.length) << written;
    }
}

// In a UTF-8 package a text is written as it stands; only what a bare value would hide is escaped, with the
// \xHH that reads back to the same character.
TEST(ManifestValue, Utf8TextsReadBackAsTheyWereWritten) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"\u0417\u0432\u0451\u0437\u0434\u043D\u043E\u0435 \u043D\u0435\u0431\u043E",
         "\u0417\u0432\u0451\u0437\u0434\u043D\u043E\u0435 \u043D\u0435\u0431\u043E"},
        {"\u591C\u7A7A \U0001F600", "\u591C\u7A7A \U0001F600"},
        // C1 controls: those of the five bytes Windows-1252 leaves undefined by their byte, the others by
        // their number.
        {"\u20AC \u0080 \u009B", "\"\u20AC \\u0080 \\u009B\""},
        {"\u0081\u009D", "\"\\x81\\x9D\""},
        {" \u00E9", "\" \u00E9\""},
        {"tab\there\r\n", "\"tab\\x09here\\x0D\\x0A\""},
        {std::string("nul\0", 4), "\"nul\\x00\""},
        {"\"\u00AB\u00BB\"", "\"\\\"\u00AB\u00BB\\\"\""},
    };
    for (const auto& c : cases) {
        const std::string written = FormatManifestText(c.text, PackageEncoding::Utf8);
        // Quotes are added only when the value needs an escape or has edge whitespace.
        EXPECT_EQ(written, c.written) << c.text;
        EXPECT_EQ(ParseManifestText(written, true).text, c.text) << written;
    }
    EXPECT_EQ(ParseManifestText("\"\\u591C\\u7a7a \\x80\"", false).text, "\u591C\u7A7A \u20AC");
}

// Notepad saves UTF-8 without a byte order mark, or with one on request; older manifests are Windows-1252.
// With PackageEncoding = windows-1252 each gives the same stored bytes, and the extracted manifest (UTF-8)
// and file names build them again.
TEST_F(Mkpackage, ManifestsInUtf8OrWindows1252StoreWindows1252AndExtractAsUtf8) {
    Write("Caf\xC3\xA9.scr", "saver");
    const std::string manifests[] = {
        "PackageEncoding = windows-1252\r\nTitle = Caf\xC3\xA9\r\nCopyright = \"\\x81 \xE2\x82\xAC\"\r\nFile "
        "= "
        "Caf\xC3\xA9.scr\r\n",
        "\xEF\xBB\xBFTitle = Caf\xC3\xA9\r\nCopyright = \"\\x81 \xE2\x82\xAC\"\r\nFile = "
        "Caf\xC3\xA9.scr\r\nPackageEncoding = windows-1252\r\n",
        "PackageEncoding = windows-1252\nTitle = Caf\xE9\nCopyright = \"\\x81 \x80\"\nFile = "
        "\"Caf\\xE9.scr\"\n",
    };
    for (const std::string& manifest : manifests) {
        const PackageDescription d = Parse(manifest).package;
        EXPECT_EQ(d.header.Title, "Caf\xE9") << manifest;
        EXPECT_EQ(d.header.Copyright, "\x81 \x80") << manifest;
        ASSERT_EQ(d.files.size(), 1u);
        EXPECT_EQ(d.files[0].name, "Caf\xE9.scr") << manifest;
    }

    // The byte order mark form is the one built; the rest of the test checks what it produces.
    Write("m.txt", manifests[1]);
    std::string output;
    ASSERT_EQ(
        Run("--strict --stub " + Arg("stub.exe") + " -o " + Arg("out/a.exe") + " " + Arg("m.txt"), output), 0)
        << output;
    ASSERT_EQ(Run("--extract " + Arg("out/a.exe") + " " + Arg("x"), output), 0) << output;
    const std::string extracted = Read("x/setup.manifest");
    // Extraction writes UTF-8 and puts the PackageEncoding line just before Title.
    EXPECT_NE(extracted.find("\nPackageEncoding = windows-1252\nTitle = Caf\xC3\xA9\n"), std::string::npos)
        << extracted;
    // The byte with no Windows-1252 character stays a \x81 escape in the extracted text.
    EXPECT_NE(extracted.find("\nCopyright = \"\\x81 \xE2\x82\xAC\"\n"), std::string::npos) << extracted;
    EXPECT_EQ(Read("x/files/Caf\xC3\xA9.scr"), "saver");
    ASSERT_EQ(
        Run("--stub " + Arg("stub.exe") + " -o " + Arg("out/b.exe") + " " + Arg("x/setup.manifest"), output),
        0)
        << output;
    // The extracted UTF-8 manifest and file names rebuild the Windows-1252 package byte for byte.
    EXPECT_EQ(Read("out/b.exe"), Read("out/a.exe"));
    ASSERT_EQ(Run("--list " + Arg("out/a.exe"), output), 0);
    EXPECT_NE(output.find("\n  Title                = Caf\xC3\xA9\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\nencoding       the system's ANSI code page, as written before texts could be "
                          "UTF-8 (shown as Windows-1252)\n"),
              std::string::npos)
        << output;
}

TEST_F(Mkpackage, MessagesShowControlBytesEscapedAndNameTheFile) {
    // The raw ESC byte would be sent to the terminal if echoed; the message must show it as \x1B.
    Write("esc.txt", "Title = a\x1B[2J/b\nFile = data.bin\n");
    // The NUL comes from an escape in a quoted value and is shown the same way in the message.
    Write("nul.txt", "Title = \"x\\x00y\"\nFile = data.bin\n");
    const std::string build = "--stub " + Arg("stub.exe") + " -o " + Arg("out/setup.exe") + " ";
    std::string output;
    EXPECT_EQ(Run(build + Arg("esc.txt"), output), 2);
    EXPECT_EQ(output, "mkpackage: " + Path("esc.txt") +
                          ":1: Title: the name 'a\\x1B[2J/b' contains the control character 0x1B\n");
    EXPECT_EQ(Run(build + Arg("nul.txt"), output), 2);
    EXPECT_EQ(output, "mkpackage: " + Path("nul.txt") +
                          ":1: Title: the name 'x\\x00y' contains the control character 0x00\n");

    // An output that cannot be written whole: files may not grow beyond 10 KiB here (ignoring the signal
    // makes the write fail instead).
    Write("big.txt", "Title = My Saver\nFile = My Saver.scr\nFile = data.bin\n");
    // Run's third argument is a shell prefix. ulimit -f 20 caps files at 20 blocks, and ignoring
    // SIGXFSZ makes the over-limit write fail rather than kill the process. The write failure
    // gives exit 3 and removes the partial output.
    EXPECT_EQ(Run(build + Arg("big.txt"), output, "ulimit -f 20; trap '' XFSZ; "), 3);
    EXPECT_EQ(output, "mkpackage: cannot write '" + Path("out/setup.exe") + "' (is the disk full?)\n");
    EXPECT_TRUE(OutFolder().empty());

    // A file that reads short of the size it claims.
    const std::string shortFile = "/sys/kernel/mm/transparent_hugepage/enabled";
    if (!std::filesystem::exists(shortFile)) return;
    Write("short.txt", "Title = My Saver\nFile = My Saver.scr\nFile = " + shortFile + "\n");
    // Reading short of the claimed size is an input failure, exit 3, and again nothing is left in
    // out.
    EXPECT_EQ(Run(build + Arg("short.txt"), output), 3);
    EXPECT_EQ(output, "mkpackage: Cannot read file " + shortFile + "\n");
    EXPECT_TRUE(OutFolder().empty());
}
