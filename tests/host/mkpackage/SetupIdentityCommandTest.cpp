// mkpackage's Setup... keys on the real stubs of both builds: the identity written, listed, extracted and
// built again to the same bytes; defaults; a table of refused values; Debian's wrestool reading it back.
#include <gtest/gtest.h>

#include "tests/host/mkpackage/MkpackageFixture.h"
#include "tests/support/BuiltStubs.h"
#include "tools/peresources/IconFile.h"

using namespace ss;

namespace {

// Runs once per stub build, 32 and 64, and skips when that build's Install stub has not been
// produced. SetUp writes a real icon, an icon from the examples, and a 4-byte file that is not an
// icon.
class SetupIdentityCommand : public test::MkpackageFolder, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // The skip comes before the base SetUp, so a missing stub makes no folder work.
        if (!test::StubBuilt(GetParam()))
            GTEST_SKIP() << test::BuiltStubPath(GetParam()) << " is not built (scripts/build win"
                         << GetParam() << " --target Install)";
        MkpackageFolder::SetUp();
        Write("My Saver.scr", "MZ saver");
        Write("setup.ico", test::FileText(test::SetupTestIconPath()));
        Write("saver.ico", test::FileText(SS_SOURCE_ROOT "/examples/saver/icons/saver.ico"));
        Write("bad.ico", "ICON");
    }

    // The built stub for this build, used as --stub in every build below.
    std::string Stub() const { return test::BuiltStubPath(GetParam()); }

    // Builds, extracts and builds again the manifest `everyKey`, which gives every Setup... key.
    void CheckEveryKeyRoundTrip(const std::string& everyKey);

    // Builds `manifest` (written as m.manifest) to out/<name>; returns the exit code, output in `output_`.
    int Build(const std::string& manifest, const std::string& name = "setup.exe") {
        // Each call overwrites m.manifest, so cases run in sequence can share one name.
        Write("m.manifest", manifest);
        return Run("--stub '" + Stub() + "' -o " + Arg("out/" + name) + " " + Arg("m.manifest"), output_);
    }

    // A command's standard output.
    static std::string Command(const std::string& command) {
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        ::pclose(pipe);
        return output;
    }

    // Build and each Run below overwrite it, so it holds only the latest command's output.
    std::string output_;
};

// The Windows-1252 bytes in ProductName and Company come back in UTF-8 in the extracted manifest.
// The quotes keep the Description's leading spaces.
const std::string kEveryKey = "Title = My Saver\n"
                              "Copyright = (c) 2026 Example\n"
                              "SetupIcon = setup.ico\n"
                              "SetupVersion = 4.0.2\n"
                              "SetupProductName = My Saver \x80 Deluxe\n"
                              "SetupDescription = \"  Installs My Saver\"\n"
                              "SetupCompany = Caf\xE9 Example\n"
                              "SetupCopyright = (c) 2026 Example Ltd\n"
                              "SetupFileName = MySaverSetup.exe\n"
                              "File = My Saver.scr\n";

} // namespace

// In a package of either encoding.
TEST_P(SetupIdentityCommand, ExtractsEveryKeyAndBuildsTheSameBytesAgain) {
    // Each encoding starts with empty out and x folders, so no pass sees another's outputs.
    for (const std::string encoding : {"", "PackageEncoding = windows-1252\n"}) {
        std::filesystem::remove_all(dir_ / "out");
        std::filesystem::remove_all(dir_ / "x");
        std::filesystem::create_directory(dir_ / "out");
        CheckEveryKeyRoundTrip(encoding + kEveryKey);
    }
}

// The identity's texts in any alphabet, in a UTF-8 package; their limit counts UTF-16 units.
TEST_P(SetupIdentityCommand, TextsInAnyAlphabetAndTheirLimitInUtf16Units) {
    const std::string starrySky = "\u0417\u0432\u0451\u0437\u0434\u043D\u043E\u0435 \u043D\u0435\u0431\u043E";
    Write(starrySky + ".scr", "MZ saver");
    const std::string manifest =
        "Title = " + starrySky + "\nSetupCompany = \u591C\u7A7A Studio\nFile = " + starrySky + ".scr\n";
    // Title supplies the product name and the default file name, and SetupCompany is given in
    // another script.
    ASSERT_EQ(Build(manifest), 0) << output_;
    ASSERT_EQ(Run("--list " + Arg("out/setup.exe"), output_), 0);
    // OriginalFilename defaults to Title followed by " Setup.exe".
    for (const std::string& line : {"    ProductName        = " + starrySky + "\n",
                                    "    OriginalFilename   = " + starrySky + " Setup.exe\n",
                                    std::string("    CompanyName        = \u591C\u7A7A Studio\n")})
        EXPECT_NE(output_.find(line), std::string::npos) << line << output_;
    ASSERT_EQ(Run("--extract " + Arg("out/setup.exe") + " " + Arg("x"), output_), 0) << output_;
    EXPECT_NE(Read("x/setup.manifest").find("\nSetupCompany = \u591C\u7A7A Studio\n"), std::string::npos);
    ASSERT_EQ(
        Run("--stub '" + Stub() + "' -o " + Arg("out/rebuilt.exe") + " " + Arg("x/setup.manifest"), output_),
        0)
        << output_;
    EXPECT_EQ(Read("out/rebuilt.exe"), Read("out/setup.exe"));

    // 255 letters of one UTF-16 unit each reach the limit exactly and are accepted.
    std::string letters;
    for (int i = 0; i < 255; ++i) letters += "\u0436";
    EXPECT_EQ(Build("SetupCompany = " + letters + "\nFile = My Saver.scr\n", "long.exe"), 0) << output_;
    // A character outside the Basic Multilingual Plane needs two UTF-16 units: 255 + 2 = 257,
    // refused with exit 2.
    EXPECT_EQ(Build("SetupCompany = " + letters + "\U0001F600\nFile = My Saver.scr\n", "longer.exe"), 2);
    EXPECT_NE(output_.find(":1: SetupCompany has 257 characters; the version information holds at most 255"),
              std::string::npos)
        << output_;
}

// Builds twice to the same bytes, extracts, rebuilds from the extracted manifest to the same bytes
// again, then checks the identity in the listing.
void SetupIdentityCommand::CheckEveryKeyRoundTrip(const std::string& everyKey) {
    SCOPED_TRACE(everyKey);
    ASSERT_EQ(Build(everyKey), 0) << output_;
    const std::string first = Read("out/setup.exe");
    ASSERT_EQ(Build(everyKey, "again.exe"), 0) << output_;
    EXPECT_EQ(Read("out/again.exe"), first); // reproducible

    ASSERT_EQ(Run("--extract " + Arg("out/setup.exe") + " " + Arg("x"), output_), 0) << output_;
    // The icon comes back as setup-icon.ico, and install files sit under files/.
    const std::string manifest = Read("x/setup.manifest");
    // Written back in UTF-8, like every text of an extracted manifest.
    EXPECT_NE(manifest.find("SetupIcon = setup-icon.ico\n"
                            "SetupVersion = 4.0.2\n"
                            "SetupProductName = My Saver \xE2\x82\xAC Deluxe\n"
                            "SetupDescription = \"  Installs My Saver\"\n"
                            "SetupCompany = Caf\xC3\xA9 Example\n"
                            "SetupCopyright = (c) 2026 Example Ltd\n"
                            "SetupFileName = MySaverSetup.exe\n"
                            "File = files/My Saver.scr\n"),
              std::string::npos)
        << manifest;
    EXPECT_EQ(Read("x/setup-icon.ico"), Read("setup.ico"));
    ASSERT_EQ(
        Run("--stub '" + Stub() + "' -o " + Arg("out/rebuilt.exe") + " " + Arg("x/setup.manifest"), output_),
        0)
        << output_;
    EXPECT_EQ(Read("out/rebuilt.exe"), first);

    ASSERT_EQ(Run("--list " + Arg("out/setup.exe"), output_), 0);
    EXPECT_NE(output_.find("identity (written by mkpackage)\n"
                           "  icon                 256x256 PNG, 32x32 32-bit, 16x16 32-bit\n"
                           "  fixed versions       file 4.0.2.0, product 4.0.2.0\n"),
              std::string::npos)
        << output_;
    // InternalName is SetupFileName without its .exe ending.
    EXPECT_NE(output_.find("    InternalName       = MySaverSetup\n"), std::string::npos) << output_;
}

// With no Setup key, the stub is copied unchanged. IconFile alone does not alter it, the extracted
// manifest holds no Setup text, and the listing shows the stub's own identity.
TEST_P(SetupIdentityCommand, WithoutSetupKeysTheStubStaysAsItIsAndExtractsWithoutThem) {
    ASSERT_EQ(Build("Title = My Saver\nIconFile = setup.ico\nFile = My Saver.scr\n"), 0) << output_;
    const std::string setup = Read("out/setup.exe");
    const std::string stub = test::FileText(Stub());
    EXPECT_EQ(setup.substr(0, stub.size()), stub);

    ASSERT_EQ(Run("--extract " + Arg("out/setup.exe") + " " + Arg("x"), output_), 0) << output_;
    EXPECT_EQ(Read("x/setup.manifest").find("Setup"), std::string::npos);
    // Only these three entries, so no identity icon file is extracted.
    EXPECT_EQ(Entries("x"), (std::vector<std::string>{"documents", "files", "setup.manifest"}));
    ASSERT_EQ(
        Run("--stub '" + Stub() + "' -o " + Arg("out/rebuilt.exe") + " " + Arg("x/setup.manifest"), output_),
        0);
    EXPECT_EQ(Read("out/rebuilt.exe"), setup);
    ASSERT_EQ(Run("--list " + Arg("out/setup.exe"), output_), 0);
    EXPECT_NE(output_.find("identity (the stub's own)\n"), std::string::npos) << output_;
}

// SetupCompany alone makes mkpackage write an identity; the other values take defaults. The listed
// icon is the one IconFile gives.
TEST_P(SetupIdentityCommand, KeysLeftOutTakeTheirDefaults) {
    const std::string base = "Title = My Saver\nCopyright = (c) Me\nSetupCompany = Me\nFile = My Saver.scr\n";
    ASSERT_EQ(Build(base + "IconFile = setup.ico\n"), 0) << output_;
    ASSERT_EQ(Run("--list " + Arg("out/setup.exe"), output_), 0);
    for (const char* line :
         {"  icon                 256x256 PNG, 32x32 32-bit, 16x16 32-bit\n",
          "  fixed versions       file 1.0.0.0, product 1.0.0.0\n", "    FileVersion        = 1.0.0.0\n",
          "    ProductName        = My Saver\n", "    FileDescription    = My Saver Setup\n",
          "    LegalCopyright     = (c) Me\n", "    OriginalFilename   = My Saver Setup.exe\n",
          "    InternalName       = My Saver Setup\n", "    CompanyName        = Me\n"})
        EXPECT_NE(output_.find(line), std::string::npos) << line << output_;

    // An IconFile that is no icon leaves the stub's own.
    ASSERT_EQ(Build(base + "IconFile = bad.ico\n", "bad.exe"), 0) << output_;
    ASSERT_EQ(Run("--list " + Arg("out/bad.exe"), output_), 0);
    // The icon line from the build whose IconFile is no icon must match that of a build with no
    // identity, which keeps the stub's icon.
    const size_t icon = output_.find("  icon ");
    const std::string stubIcon = output_.substr(icon, output_.find('\n', icon) - icon);
    ASSERT_EQ(Build("Title = My Saver\nFile = My Saver.scr\n", "plain.exe"), 0);
    ASSERT_EQ(Run("--list " + Arg("out/plain.exe"), output_), 0);
    EXPECT_NE(output_.find(stubIcon), std::string::npos) << stubIcon << output_;
}

// Each value that cannot be written gives exit 2 with the manifest line number and leaves out
// empty. The stub case after the table refuses a stub with bytes past its last section.
TEST_P(SetupIdentityCommand, RefusesValuesItCannotWriteNamingTheLineAndWritesNothing) {
    // The icon cut at 8000 bytes keeps its header, but an image the header points at runs past the
    // end.
    Write("cut.ico", test::FileText(test::SetupTestIconPath()).substr(0, 8000));
    Write("stub-with-data.exe", test::FileText(Stub()) + "data");
    const std::string file = "File = My Saver.scr\n";
    const std::string m = Path("m.manifest");
    const struct {
        std::string manifest;
        std::string message;
    } cases[] = {
        {"Title = T\nSetupIcon = bad.ico\n" + file,
         m + ":2: SetupIcon '" + Path("bad.ico") +
             "' is not an icon file: it does not start with the header of an icon file"},
        {"SetupIcon = cut.ico\n" + file,
         m + ":1: SetupIcon '" + Path("cut.ico") +
             "' is not an icon file: image 2 lies outside the file (4264 bytes at offset 6317 of 8000)"},
        {"SetupIcon = gone.ico\n" + file,
         m + ":1: SetupIcon: cannot read the file '" + Path("gone.ico") + "'"},
        {"SetupIcon =\n" + file, m + ":1: SetupIcon: a path is needed"},
        {"SetupVersion = 1.2.x\n" + file, m + ":1: SetupVersion: '1.2.x' is not a version: part 3 'x' is not "
                                              "a number (1 to 4 numbers from 0 to "
                                              "65535, such as 2.1)"},
        {"SetupVersion = 1.70000\n" + file,
         m + ":1: SetupVersion: '1.70000' is not a version: part 2 70000 exceeds 65535"},
        {"SetupVersion = 1.2.3.4.5\n" + file,
         m + ":1: SetupVersion: '1.2.3.4.5' is not a version: it has more than four parts"},
        {"SetupVersion =\n" + file, m + ":1: SetupVersion: '' is not a version: part 1 is empty"},
        {"SetupCompany = " + std::string(256, 'c') + "\n" + file,
         m + ":1: SetupCompany has 256 characters; the version information holds at most 255"},
        {"Title = " + std::string(247, 't') + "\nSetupCompany = c\n" + file,
         m + ":1: SetupFileName (by default from Title) has 257 characters; the version information holds at "
             "most 255"},
        {"SetupCompany = a\nSetupCompany = b\n" + file,
         m + ":2: SetupCompany is given twice (first on line 1)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Build(c.manifest), 2) << c.manifest;
        EXPECT_NE(output_.find("mkpackage: " + c.message), std::string::npos) << c.message << "\n" << output_;
        EXPECT_EQ(Entries("out"), std::vector<std::string>{}) << c.manifest;
    }

    Write("m.manifest", "SetupCompany = c\n" + file);
    // The 4 bytes appended to the built stub lie after its last section, so the stub is refused
    // for the identity.
    EXPECT_EQ(Run("--stub " + Arg("stub-with-data.exe") + " -o " + Arg("out/s.exe") + " " + Arg("m.manifest"),
                  output_),
              2);
    EXPECT_NE(
        output_.find("the stub '" + Path("stub-with-data.exe") +
                     "' cannot take the setup program's identity: it carries 4 bytes after its last section"),
        std::string::npos)
        << output_;
    EXPECT_EQ(Entries("out"), std::vector<std::string>{});
}

// icoutils' wrestool, which knows nothing of our code, finds the resources and the images in them.
TEST_P(SetupIdentityCommand, WrestoolReadsTheIconAndTheVersionBack) {
    // A build from kEveryKey gives an output that wrestool can list and extract.
    ASSERT_EQ(Build(kEveryKey), 0) << output_;
    const std::string setup = Path("out/setup.exe");
    const std::string listing = Command("wrestool -l '" + setup + "' 2>&1");
    // Type 14 is the standard group icon type. Icon images 1 to 3 match the three images in
    // setup.ico, and the check below ensures no fourth.
    ASSERT_NE(listing.find("--type=14 --name='MAINICON'"), std::string::npos) << listing;
    for (const char* entry :
         {"--type=3 --name=1 ", "--type=3 --name=2 ", "--type=3 --name=3 ", "--type=16 --name=1 ",
          "--type=24 --name=1 ", "--type=2 --name='IMAGE1'", "--type=10 --name='SETUPIDENTITY'"})
        EXPECT_NE(listing.find(entry), std::string::npos) << entry << "\n" << listing;
    EXPECT_EQ(listing.find("--type=3 --name=4 "), std::string::npos) << listing;

    // The extracted group icon, rebuilt as an .ico, must hold the same image bytes as setup.ico in
    // the same order.
    Command("wrestool -x --type=14 -o '" + Path("out/back.ico") + "' '" + setup + "'");
    const std::string back = Read("out/back.ico");
    const std::vector<pe::IconImage> images = pe::ReadIconFile({back.begin(), back.end()});
    const std::string given = Read("setup.ico");
    const std::vector<pe::IconImage> expected = pe::ReadIconFile({given.begin(), given.end()});
    ASSERT_EQ(images.size(), expected.size());
    for (size_t i = 0; i < images.size(); ++i) EXPECT_EQ(images[i].data, expected[i].data) << i;

    const std::string version = Command("wrestool -x --raw --type=16 '" + setup + "'");
    // Widens each ASCII character with a zero byte, which is its little-endian UTF-16 form; it
    // serves ASCII texts only.
    const auto utf16 = [](const std::string& text) {
        std::string wide;
        for (char c : text) wide += std::string{c, '\0'};
        return wide;
    };
    for (const char* text : {"ProductVersion", "4.0.2", "MySaverSetup.exe", "(c) 2026 Example Ltd"})
        EXPECT_NE(version.find(utf16(text)), std::string::npos) << text;
    EXPECT_NE(version.find(std::string("C\0a\0f\0\xE9\0", 8)), std::string::npos); // é is U+00E9
    EXPECT_NE(version.find(std::string("\xAC\x20", 2)), std::string::npos);        // € is U+20AC
}

// Names the instances Win32 and Win64 after the parameter.
INSTANTIATE_TEST_SUITE_P(BothBuilds, SetupIdentityCommand, ::testing::Values(32, 64),
                         [](const auto& info) { return "Win" + std::to_string(info.param); });
