// The checks while building: each with one small manifest, what passes them, and how mkpackage prints them
// (warnings that still build; errors and nothing written with --strict).
#include <gtest/gtest.h>

#include "platform/jpeg/JpegDecoder.h"
#include "tests/host/mkpackage/MkpackageFixture.h"
#include "tools/mkpackage/ManifestChecks.h"

using namespace ss;

namespace {

class ManifestChecks : public test::MkpackageFolder {
protected:
    void SetUp() override {
        MkpackageFolder::SetUp();
        Write("saver.ico", test::FileText(SS_SOURCE_ROOT "/examples/saver/icons/saver.ico"));
        Write("back.jpg", test::FileText(SS_SOURCE_ROOT "/examples/demo-setup/Background.jpg"));
        Write("bad.ico", "ICON");
        Write("cut.ico", std::string("\0\0\1\0\2\0", 6) + std::string(16, '\0'));
        Write("bad.jpg", "JPEG");
        Write("before.txt", "before");
        Write("other/BEFORE.TXT", "yet another before");
        Write("stub.exe", std::string(300, 'M'));
    }

    // The findings of a manifest; every install file it names is made first.
    std::vector<std::string> Findings(const std::string& text) const {
        for (size_t at = text.find("File = "); at != std::string::npos; at = text.find("File = ", at + 1)) {
            if (at > 0 && text[at - 1] != '\n') continue;
            const size_t end = text.find('\n', at);
            Write(text.substr(at + 7, end - at - 7), "x");
        }
        std::vector<std::string> lines;
        for (const ManifestFinding& f : CheckManifest(Parse(text)))
            lines.push_back(FormatFinding("m", f, "warning"));
        return lines;
    }
};

std::string JpegMessage(const std::string& bytes) {
    try {
        DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } catch (const EJPEG& e) {
        return e.Message();
    }
    return "decoded";
}

const std::string kSaver = "Title = My Saver\nFile = My Saver.scr\n";

} // namespace

TEST_F(ManifestChecks, EachMistakeIsNamedOnItsLine) {
    const std::string web = "Url = http://example.org/\nCreateStartMenuGroup = on\nCreateWebLink = on\n";
    const std::string t79(79, 't'), t80(80, 't'), t165(165, 't'), d218(218, 'd');
    const struct {
        std::string manifest;
        std::vector<std::string> findings;
    } cases[] = {
        {kSaver, {}},
        {"Title = My Saver\nFile = MY SAVER.SCR\n", {}},
        {"Title = My Saver\nFile = data.bin\n",
         {"m:1: warning: no install file is named 'My Saver.scr': the program copy, the Start menu shortcuts "
          "and the hand-over would point at nothing"}},
        {"File = data.bin\n",
         {"m: warning: no install file is named '.scr': the program copy, the Start menu "
          "shortcuts and the hand-over would point at nothing"}},
        {kSaver + "ThemeName = Cool Flat\n", {}},
        {kSaver + "ThemeName = luna\n",
         {"m:3: warning: ThemeName 'luna' is not one of the ten themes (Flat, Highlight, Lines, Luna, "
          "MetalLuna, "
          "Advanced, Cool Flat, OfficeXP, KDE, No Theme): the wizard would fall back to MetalLuna"}},
        {kSaver + "IconFile = saver.ico\n", {}},
        {kSaver + "IconFile = bad.ico\n",
         {"m:3: warning: IconFile 'bad.ico' is not an icon file: it does not start with the header of an "
          "icon "
          "file"}},
        {kSaver + "IconFile = cut.ico\n",
         {"m:3: warning: IconFile 'cut.ico' is not an icon file: its list of images is cut short"}},
        {kSaver + "HasBackgroundImage = on\nBackgroundImageFile = back.jpg\n", {}},
        {kSaver + "BackgroundImageFile = bad.jpg\n", {}},
        {kSaver + "HasBackgroundImage = on\nBackgroundImageFile = bad.jpg\n",
         {"m:4: warning: BackgroundImageFile 'bad.jpg' is not a picture the setup program can decode (" +
          JpegMessage("JPEG") + "): it would stop at start-up with an error box"}},
        {kSaver +
             "BackgroundStartColor = 0x00FFFFFF\nBackgroundEndColor = 0x01000000\nBackgroundDirection = 4\n",
         {"m:4: warning: BackgroundEndColor 0x01000000 is not a colour 0x00BBGGRR: its high byte is set",
          "m:5: warning: BackgroundDirection 4 is not a direction 0 to 3"}},
        {kSaver + "CreateStartMenuGroup = on\nCreateWebLink = on\n",
         {"m:4: warning: CreateWebLink is on but Url is empty: the shortcut would lead nowhere"}},
        {kSaver + "CreateDesktopIcon = on\n",
         {"m:3: warning: CreateDesktopIcon is on but DesktopLinkName is empty: the desktop shortcut would "
          "have "
          "no name"}},
        {kSaver +
             "CreateStartMenuGroup = on\nCreateReadme = on\nAfterFile = before.txt\nReadmeFromBefore = 1\n",
         {"m:4: warning: CreateReadme is on but BeforeFile, which ReadmeFromBefore on picks, is empty: no "
          "readme "
          "would be made"}},
        {kSaver + "CreateRunLink = on\nCreateReadme = on\nAfterFile = before.txt\n",
         {"m:3: warning: CreateRunLink is on but CreateStartMenuGroup is off: it is made only in the Start "
          "menu "
          "group",
          "m:4: warning: CreateReadme is on but CreateStartMenuGroup is off: it is made only in the Start "
          "menu "
          "group"}},
        {kSaver + "BeforeFile = before.txt\nAfterFile = other/BEFORE.TXT\n",
         {"m:4: warning: AfterFile: the name 'BEFORE.TXT' is used by BeforeFile too: one document would "
          "overwrite the other"}},
        {kSaver + "File = data.bin\nFile = other/DATA.BIN\n",
         {"m:4: warning: the install file name 'DATA.BIN' is used on line 3 too: the second copy would "
          "overwrite the first"}},
        {"Title = " + t79 + "\nFile = " + t79 + ".scr\n" + web, {}},
        {"Title = " + t80 + "\nFile = " + t80 + ".scr\n" + web,
         {"m:1: warning: Title is 80 characters: on a usual Windows profile the path of its shortcut "
          "'<Title> on "
          "the Web.lnk' in the Start menu group would be 260 characters, more than the 259 Windows allows; "
          "titles of up to 79 characters fit"}},
        {"Title = " + t80 + "\nFile = " + t80 + ".scr\nCreateStartMenuGroup = on\nCreateUninstallLink = on\n",
         {}},
        {"Title = " + t165 + "\nFile = " + t165 + ".scr\nCreateStartMenuGroup = on\n",
         {"m:1: warning: Title is 165 characters: on a usual Windows profile the Start menu group's folder "
          "would "
          "have a path of 249 characters, more than the 248 Windows allows; titles of up to 164 characters "
          "fit"}},
        {"Title = " + t165 + "\nFile = " + t165 + ".scr\n", {}},
        {kSaver + "CreateDesktopIcon = on\nDesktopLinkName = " + std::string(217, 'd') + "\n", {}},
        {kSaver + "CreateDesktopIcon = on\nDesktopLinkName = " + d218 + "\n",
         {"m:4: warning: DesktopLinkName is 218 characters: on a usual Windows profile the desktop "
          "shortcut's "
          "path would be 260 characters, more than the 259 Windows allows; up to 217 fit"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Findings(c.manifest), c.findings) << c.manifest;
}

TEST_F(ManifestChecks, WarningsStillBuildAndStrictWritesNothing) {
    Write("m.manifest", "Title = My Saver\nThemeName = Aqua\nFile = data.bin\n");
    Write("data.bin", "x");
    const std::string build = "--stub " + Arg("stub.exe") + " -o " + Arg("out/setup.exe") + " ";
    std::string output;
    EXPECT_EQ(Run(build + "--strict " + Arg("m.manifest"), output), 2);
    EXPECT_NE(output.find(Path("m.manifest") + ":1: error: no install file is named 'My Saver.scr'"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(Path("m.manifest") + ":2: error: ThemeName 'Aqua'"), std::string::npos) << output;
    EXPECT_NE(output.find("mkpackage: 2 problems with --strict: nothing written"), std::string::npos)
        << output;
    EXPECT_TRUE(Entries("out").empty());

    EXPECT_EQ(Run(build + Arg("m.manifest"), output), 0) << output;
    EXPECT_NE(output.find(Path("m.manifest") + ":2: warning: ThemeName 'Aqua'"), std::string::npos) << output;
    EXPECT_EQ(Entries("out"), std::vector<std::string>{"setup.exe"});

    Write("clean.manifest", kSaver);
    Write("My Saver.scr", "x");
    EXPECT_EQ(Run(build + "--strict " + Arg("clean.manifest"), output), 0) << output;
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;
}
