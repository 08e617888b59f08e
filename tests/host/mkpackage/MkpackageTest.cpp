// mkpackage: the manifest parser's results and refusals, and the command's output, exit codes and
// clean failure.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tools/mkpackage/Manifest.h"
#include "tools/packagewriter/PackageBytes.h"

using namespace ss;
using ss::test::ScratchFolder;
using ss::test::WriteTextFile;
namespace fs = std::filesystem;

namespace {

class Mkpackage : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "docs");
        fs::create_directories(dir_ / "other");
        fs::create_directories(dir_ / "out");
        Write("docs/license.txt", "licence\r\n");
        Write("docs/before.txt", "before");
        Write("other/README.TXT", "readme");
        Write("saver.ico", "ICON");
        Write("back.jpg", "JPEG");
        Write("My Saver.scr", "MZ saver");
        Write("data.bin", std::string(40000, 'd'));
        Write("other/DATA.BIN", "x");
        Write("con.scr", "x");
        Write("stub.exe", std::string(300, 'M'));
    }

    void Write(const std::string& name, const std::string& content) const {
        WriteTextFile(Path(name), content);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    PackageDescription Parse(const std::string& text) const { return ParseManifest(text, dir_, "m.txt"); }

    std::string ParseError(const std::string& text) const {
        try {
            Parse(text);
            return "parsed";
        } catch (const EManifestError& e) {
            return e.Message();
        }
    }

    // Runs mkpackage; returns the exit code and fills `output` with stdout and stderr.
    int Run(const std::string& args, std::string& output) const {
        const std::string command = std::string("'") + MKPACKAGE_PATH + "' " + args + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        output.clear();
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> OutFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_ / "out"))
            names.push_back(entry.path().filename().string());
        return names;
    }

    const ScratchFolder folder_{"mkpackage"};
    const fs::path dir_ = folder_.Path();
};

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
    const PackageDescription d = Parse(kFullManifest);
    TInstallData expected;
    expected.Title = "My Saver";
    expected.Copyright = "(c) 2024 Example = Co";
    expected.Url = "http://example.org/";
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
    EXPECT_EQ(d.documents.size(), 4u);
    ASSERT_EQ(d.files.size(), 2u);
    EXPECT_EQ(d.files[0].name, "My Saver.scr");
    EXPECT_EQ(d.files[1].name, "data.bin");

    // A picture named while its switch is off is not read, so it need not exist.
    const PackageDescription off = Parse("BackgroundImageFile = gone.jpg\nFile = data.bin\n");
    EXPECT_EQ(off.header.BackgroundImageFile, "gone.jpg");
    EXPECT_TRUE(off.documents.empty());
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
        {"BackgroundStartColor = 0x1000000\n" + file,
         "m.txt:1: BackgroundStartColor: '0x1000000' is not a colour 0x00BBGGRR"},
        {"BackgroundEndColor = -1\n" + file, "m.txt:1: BackgroundEndColor: '-1' is not a colour 0x00BBGGRR"},
        {"BackgroundEndColor = blue\n" + file, "m.txt:1: BackgroundEndColor: 'blue' is not a number"},
        {"BackgroundDirection = 4\n" + file, "m.txt:1: BackgroundDirection: '4' is not a direction 0 to 3"},
        {"ShowBackground = yes\n" + file,
         "m.txt:1: ShowBackground: 'yes' is not a switch (on, off, 1, 0, true, false)"},
        {"Title = a/b\n" + file, "m.txt:1: Title: the name 'a/b' contains the character '/'"},
        {"DesktopLinkName = ..\n" + file, "m.txt:1: DesktopLinkName: the name '..' names a folder"},
        {"LicenseFile = docs/missing.txt\n" + file,
         "m.txt:1: LicenseFile: cannot read the file '" + Path("docs/missing.txt") + "'"},
        {"IconFile = docs\n" + file, "m.txt:1: IconFile: cannot read the file '" + Path("docs") + "'"},
        {file + "File = missing.scr\n", "m.txt:2: File: cannot read the file '" + Path("missing.scr") + "'"},
        {"File =\n", "m.txt:1: File: a path is needed"},
        {"File = con.scr\n", "m.txt:1: File 'con.scr': the name 'con.scr' is a reserved device name"},
        {file + "File = other/DATA.BIN\n",
         "m.txt:2: File 'other/DATA.BIN': the name 'DATA.BIN' is used twice"},
        {"LicenseFile = docs/license.txt\nAfterFile = docs/license.txt\n" + file,
         "m.txt:2: AfterFile: the name 'license.txt' is already used by LicenseFile"},
        {"HasBackgroundImage = on\n" + file,
         "m.txt: HasBackgroundImage is on but no BackgroundImageFile is given"},
        {"Title = My Saver\n", "m.txt: no install file: add a line 'File = <path>'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseError(c.text), c.message) << c.text;
}

TEST_F(Mkpackage, WritesASetupProgramThatReadsBack) {
    Write("setup.txt", kFullManifest);
    std::string output;
    ASSERT_EQ(Run("--stub '" + Path("stub.exe") + "' -o '" + Path("out/setup.exe") + "' '" +
                      Path("setup.txt") + "'",
                  output),
              0)
        << output;
    EXPECT_EQ(OutFolder(), std::vector<std::string>{"setup.exe"});
    EXPECT_TRUE((fs::status(Path("out/setup.exe")).permissions() & fs::perms::owner_exec) != fs::perms::none);

    MemoryStream s(ReadFileBytes(Path("out/setup.exe")));
    const auto location = LocatePackage(s);
    ASSERT_TRUE(location);
    EXPECT_EQ(location->offset, 300);
    EXPECT_EQ(ValidatePackage(s, *location).installFileCount, 2);
    s.SetPosition(300);
    const TInstallData header = ReadInstallData(s);
    EXPECT_EQ(header, Parse(kFullManifest).header);
    const std::vector<std::string> contents = {"licence\r\n", "before", "ICON", "JPEG"};
    for (const std::string& content : contents) {
        const int32_t size = ReadPackageInt(s);
        std::string data(static_cast<size_t>(size), '\0');
        s.ReadBuffer(data.data(), size);
        EXPECT_EQ(data, content);
    }
    EXPECT_EQ(ReadPackageString(s), "My Saver.scr");
    EXPECT_EQ(ReadPackageInt(s), 8);
}

TEST_F(Mkpackage, BadInputExitsWithTwoNamingTheCauseAndLeavesNoOutput) {
    Write("missing.txt", "Title = x\nLicenseFile = docs/nothere.txt\nFile = data.bin\n");
    Write("badkey.txt", "Title = x\nColour = 0\nFile = data.bin\n");
    Write("good.txt", "File = data.bin\n");
    const std::string out = " -o '" + Path("out/setup.exe") + "' ";
    const std::string stub = " --stub '" + Path("stub.exe") + "' ";
    const struct {
        std::string args;
        std::string mentions;
    } cases[] = {
        {stub + out + Path("missing.txt"), "nothere.txt"},
        {stub + out + Path("badkey.txt"), "badkey.txt:2: unknown key 'Colour'"},
        {stub + out + Path("absent.txt"), "cannot read the manifest '" + Path("absent.txt") + "'"},
        {" --stub '" + Path("nostub.exe") + "'" + out + Path("good.txt"),
         "Cannot open file " + Path("nostub.exe")},
        {out + Path("good.txt"), "usage: mkpackage"},
        {stub + out + Path("good.txt") + " --verbose", "unexpected argument '--verbose'"},
    };
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(Run(c.args, output), 2) << c.args;
        EXPECT_NE(output.find(c.mentions), std::string::npos) << output;
        EXPECT_TRUE(OutFolder().empty()) << c.args;
    }

    // A stub that already carries a package, and an existing output kept when the build fails.
    std::string output;
    ASSERT_EQ(Run(stub + out + Path("good.txt"), output), 0) << output;
    const std::vector<uint8_t> before = ReadFileBytes(Path("out/setup.exe"));
    EXPECT_EQ(Run(" --stub '" + Path("out/setup.exe") + "'" + out + Path("good.txt"), output), 2);
    EXPECT_NE(output.find("already carries a package"), std::string::npos) << output;
    EXPECT_EQ(Run(stub + out + Path("missing.txt"), output), 2);
    EXPECT_EQ(ReadFileBytes(Path("out/setup.exe")), before);
    EXPECT_EQ(OutFolder(), std::vector<std::string>{"setup.exe"});
}

TEST_F(Mkpackage, HelpDocumentsEveryHeaderField) {
    std::string output;
    ASSERT_EQ(Run("--help", output), 0);
    for (const HeaderField& field : PackageHeaderFields()) {
        EXPECT_NE(output.find("\n  " + std::string(field.name) + " "), std::string::npos) << field.name;
    }
    EXPECT_NE(output.find("File = <path>"), std::string::npos);
}
