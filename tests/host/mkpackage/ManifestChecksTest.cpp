// The checks while building: each with one small manifest, what passes them, and how mkpackage prints them
// (warnings that still build; errors and nothing written with --strict).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/jpeg/JpegDecoder.h"
#include "tests/support/JpegTestEncoder.h"
#include "tests/host/mkpackage/MkpackageFixture.h"
#include "tools/mkpackage/ManifestChecks.h"

using namespace ss;

namespace {

// Adds to the scratch folder the files the checks open: a real icon and picture from the source
// tree, an icon and a JPEG that are only a few letters, an icon with a cut header, two documents
// whose names differ only in letter case, and a stub for full builds.
class ManifestChecks : public test::MkpackageFolder {
protected:
    void SetUp() override {
        MkpackageFolder::SetUp();
        Write("saver.ico", test::FileText(SS_SOURCE_ROOT "/examples/saver/icons/saver.ico"));
        Write("back.jpg", test::FileText(SS_SOURCE_ROOT "/examples/demo-setup/Background.jpg"));
        Write("bad.ico", "ICON");
        // A six-byte header whose image count is 2, followed by only 16 zero bytes, so the list of
        // images ends early; the case for cut.ico expects exactly that finding.
        Write("cut.ico", std::string("\0\0\1\0\2\0", 6) + std::string(16, '\0'));
        Write("bad.jpg", "JPEG");
        Write("before.txt", "before");
        // before.txt and this file have one name to Windows, which the BeforeFile and AfterFile
        // case relies on.
        Write("other/BEFORE.TXT", "yet another before");
        Write("stub.exe", test::TestStub());
    }

    // The findings of a manifest; every install file it names is made first.
    std::vector<std::string> Findings(const std::string& text) const {
        // Matches count only at the start of a line: in 'IconFile = saver.ico' the match has 'n'
        // before it and is skipped, so only install files are made; searching on from at + 1 steps
        // past each match.
        for (size_t at = text.find("File = "); at != std::string::npos; at = text.find("File = ", at + 1)) {
            if (at > 0 && text[at - 1] != '\n') continue;
            // With no newline after the last line, end is npos and substr takes the rest of the
            // text.
            const size_t end = text.find('\n', at);
            // The name after 'File = ' (7 characters) is written with one byte so the checks find
            // the file present.
            Write(text.substr(at + 7, end - at - 7), "x");
        }
        std::vector<std::string> lines;
        // Findings print with the file name 'm' and severity 'warning', so expected lines read
        // 'm:3: warning: ...', or 'm: warning: ...' for a finding with no line, even though Parse
        // reads the text as m.txt.
        for (const ManifestFinding& f : CheckManifest(Parse(text)))
            lines.push_back(FormatFinding("m", f, "warning"));
        return lines;
    }
};

// Returns the decoder's message for the bytes, or 'decoded' when nothing is thrown; the case for
// bad.jpg builds its expected text from it instead of a fixed number.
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
    // t79 and t80 straddle the web link's limit, t165 is one over the Start menu group's and d218
    // one over the desktop link's; web turns on the Start menu group and its web link.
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
         {"m: warning: Title is empty: the Start menu shortcuts would land in the Start menu itself as 'Run "
          ".lnk' and the like, and the program copy and the install log in the system folder as '.exe' and "
          "'.log'",
          "m: warning: no install file is named '.scr': the program copy, the Start menu "
          "shortcuts and the hand-over would point at nothing"}},
        {"Title =\nFile = .scr\n",
         {"m:1: warning: Title is empty: the Start menu shortcuts would land in the "
          "Start menu itself as 'Run .lnk' and the like, and the program copy and "
          "the install log in the system folder as '.exe' and '.log'"}},
        {"Title = " + std::string(235, 't') + "\nFile = " + std::string(235, 't') + ".scr\n", {}},
        {"Title = " + std::string(236, 't') + "\nFile = " + std::string(236, 't') + ".scr\n",
         {"m:1: warning: Title is 236 characters: the program copy and the install log "
          "(C:\\Windows\\System32\\<Title>.exe and .log) would have paths of 260 characters, more than the "
          "259 Windows allows; titles of up to 235 characters fit",
          "m:2: warning: the install file name is 240 characters: its path in C:\\Windows\\System32 would be "
          "260 characters, more than the 259 Windows allows; names of up to 239 characters fit"}},
        {kSaver + "File = my saver.EXE\nFile = My Saver.log.\n",
         {"m:3: warning: the install file name 'my saver.EXE' is the program copy 'My Saver.exe' the setup "
          "writes into the system folder: one would overwrite the other",
          "m:4: warning: the install file name 'My Saver.log.' is the install log 'My Saver.log' the setup "
          "writes into the system folder: one would overwrite the other"}},
        {kSaver + "File = My Saver.ico\nFile = README.TXT\n", {}},
        {kSaver +
             "File = My Saver.ico\nFile = README.TXT\nCreateReadme = on\nAfterFile = before.txt\n"
             "CreateStartMenuGroup = on\nCreateDesktopIcon = on\nDesktopLinkName = d\nIconFile = saver.ico\n",
         {"m:3: warning: the install file name 'My Saver.ico' is the desktop shortcut's icon 'My Saver.ico' "
          "the "
          "setup writes into the system folder: one would overwrite the other",
          "m:4: warning: the install file name 'README.TXT' is the readme 'readme.txt' the setup writes into "
          "the system folder: one would overwrite the other"}},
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
         {"m:4: warning: BackgroundImageFile 'bad.jpg' is not a picture the setup program can decode: at "
          "start-up it would show an error box '" +
          JpegMessage("JPEG") + "', then the wizard without the picture"}},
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
        {kSaver + "File = data.bin\nFile = other/data.bin\n",
         {"m:4: warning: the install file name 'data.bin' is used on line 3 too: the second copy would "
          "overwrite the first"}},
        {kSaver + "File = data.bin\nFile = other/DATA.BIN\n",
         {"m:4: warning: the install file name 'DATA.BIN' is to Windows the same as 'data.bin' on line 3: "
          "the "
          "second copy would overwrite the first"}},
        {kSaver +
             "File = dupe\nFile = other/dupe..\nFile = other/\xC3\x89t\xC3\xA9\nFile = \xC3\xA9T\xC3\x89\n",
         {"m:4: warning: the install file name 'dupe..' is to Windows the same as 'dupe' on line 3: the "
          "second copy would overwrite the first",
          "m:6: warning: the install file name '\xC3\xA9T\xC3\x89' is to Windows the same as "
          "'\xC3\x89t\xC3\xA9' on line 5: the second copy would overwrite the first"}},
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
    // The whole list is compared, so a missing, extra or reordered finding fails; the manifest is
    // printed on failure.
    for (const auto& c : cases) EXPECT_EQ(Findings(c.manifest), c.findings) << c.manifest;
}

// Windows compares names without letter case in every alphabet (each UTF-16 unit through one upper-case
// table) and without dots and blanks at the end; kana and letters with accents of their own stay apart.
TEST_F(ManifestChecks, NamesWindowsTakesForOneAreFoundInEveryAlphabet) {
    const struct {
        std::string first;
        std::string second;
        // Whether Windows takes the two names for one.
        bool same;
    } cases[] = {
        {"\u0401\u043B\u043A\u0430.txt", "\u0451\u041B\u041A\u0410.TXT", true}, // Cyrillic
        {"\u0417\u0432\u0451\u0437\u0434\u044B", "\u0437\u0412\u0401\u0417\u0414\u042B. .", true},
        {"\u03A3\u03BF\u03C6\u03AF\u03B1", "\u03C3\u039F\u03A6\u038A\u0391", true}, // Greek, with tonos
        {"\u03C2.dat", "\u03A3.dat", true},                                         // final sigma
        {"\u591C\u7A7A.dat", "\u591C\u7A7A.DAT", true},                             // Japanese name
        {"\uFF41\uFF42.txt", "\uFF21\uFF22.txt", true},                             // fullwidth Latin
        {"\u3088\u308B.txt", "\u30E8\u30EB.txt", false},                            // hiragana and katakana
        {"\u0435.txt", "\u0451.txt", false},                                        // Cyrillic e and yo
        {"stra\u00DFe", "STRASSE", false},           // no simple upper case for sharp s
        {"\U0001043C.txt", "\U00010414.txt", false}, // Deseret lies beyond the basic plane
    };
    for (const auto& c : cases) {
        Write("a/" + c.first, "x");
        Write("b/" + c.second, "y");
        const std::vector<std::string> findings =
            Findings(kSaver + "File = a/" + c.first + "\nFile = b/" + c.second + "\n");
        const std::vector<std::string> expected = {"m:4: warning: the install file name '" + c.second +
                                                   "' is to Windows the same as '" + c.first +
                                                   "' on line 3: the second copy would overwrite the first"};
        EXPECT_EQ(findings, c.same ? expected : std::vector<std::string>{}) << c.first << " " << c.second;
    }
}

// Windows counts a path in UTF-16 units: a letter of any basic-plane alphabet is one, a character beyond
// it two, however many bytes its UTF-8 takes.
TEST_F(ManifestChecks, PathLengthsCountUtf16Units) {
    // The emoji takes four UTF-8 bytes and two UTF-16 units, the Cyrillic letter two bytes and one
    // unit.
    const std::string emoji = "\U0001F600", cyrillic = "\u0436";
    const auto repeated = [](const std::string& text, size_t times) {
        std::string result;
        for (size_t i = 0; i < times; ++i) result += text;
        return result;
    };
    const struct {
        std::string title;
        // 236 Cyrillic letters are reported as 236 characters though they are 472 bytes; 117 emoji
        // plus 't' make 235 units and fit, and 118 emoji make 236 units, again 472 bytes.
        size_t units; // 0: fits
    } cases[] = {
        {repeated(cyrillic, 235), 0},
        {repeated(cyrillic, 236), 236},
        {repeated(emoji, 117) + "t", 0},
        {repeated(emoji, 118), 236},
    };
    for (const auto& c : cases) {
        std::vector<std::string> titleFindings;
        // Only Title findings count, since 'File = data.bin' also brings the finding that no
        // install file is named '<Title>.scr'.
        for (const std::string& finding : Findings("Title = " + c.title + "\nFile = data.bin\n"))
            if (finding.starts_with("m:1: warning: Title is ")) titleFindings.push_back(finding);
        if (c.units == 0) {
            // The streamed message is built only when the expectation fails, so front() is read
            // only when there is a finding.
            EXPECT_TRUE(titleFindings.empty()) << titleFindings.front();
            continue;
        }
        // ASSERT ends the test on a wrong count, so titleFindings[0] below is never read from an
        // empty list.
        ASSERT_EQ(titleFindings.size(), 1u) << c.title;
        EXPECT_TRUE(titleFindings[0].starts_with("m:1: warning: Title is " + std::to_string(c.units) +
                                                 " characters: the program copy and the install log"))
            << titleFindings[0];
    }
}

// Runs the built mkpackage on a manifest with two problems: a Title whose .scr no file line names,
// and the unknown theme 'Aqua'. With --strict they are errors, with exit code 2 and an empty out
// folder. Without it they are warnings and setup.exe is written.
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
    // The summary counts both problems before refusing to write.
    EXPECT_NE(output.find("mkpackage: 2 problems with --strict: nothing written"), std::string::npos)
        << output;
    EXPECT_TRUE(Entries("out").empty());

    // RunProgram clears output first, so this run's text does not mix with the strict run's.
    EXPECT_EQ(Run(build + Arg("m.manifest"), output), 0) << output;
    EXPECT_NE(output.find(Path("m.manifest") + ":2: warning: ThemeName 'Aqua'"), std::string::npos) << output;
    EXPECT_EQ(Entries("out"), std::vector<std::string>{"setup.exe"});

    // With My Saver.scr present the manifest has no findings, so --strict builds and prints no
    // warning.
    Write("clean.manifest", kSaver);
    Write("My Saver.scr", "x");
    EXPECT_EQ(Run(build + "--strict " + Arg("clean.manifest"), output), 0) << output;
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;
}

// The build-time check and the decoder Install.exe's background picture goes through (JpegImage calls
// DecodeJpeg) give the same verdict on every picture, and the warning names the error box's number.
TEST_F(ManifestChecks, PictureWarningsAgreeWithTheDecoderOfTheSetupProgram) {
    // One colour at 16 x 8 from the test encoder; the huge and empty pictures are edits of its
    // frame header.
    const std::vector<uint8_t> good = test::EncodeSolidJpeg(16, 8, 0x00336699);
    // The frame header's height and width, big-endian after the marker, its length and the precision.
    const auto withSize = [&](uint16_t width, uint16_t height) {
        std::vector<uint8_t> bytes = good;
        // i + 9 < size keeps bytes i to i + 8 inside the buffer; only the first 0xFF 0xC0 marker
        // is changed, and a picture without one comes back unchanged. For 20000 (0x4E20), byte i +
        // 5 gets 0x4E and i + 6 gets 0x20.
        for (size_t i = 0; i + 9 < bytes.size(); ++i) {
            if (bytes[i] != 0xFF || bytes[i + 1] != 0xC0) continue;
            bytes[i + 5] = static_cast<uint8_t>(height >> 8), bytes[i + 6] = static_cast<uint8_t>(height);
            bytes[i + 7] = static_cast<uint8_t>(width >> 8), bytes[i + 8] = static_cast<uint8_t>(width);
            break;
        }
        return bytes;
    };
    Write("good.jpg", good);
    Write("huge.jpg", withSize(20000, 20000));
    // A height of 0 leaves a frame with no rows.
    Write("empty.jpg", withSize(16, 0));
    // ImageMagick's convert makes a CMYK JPEG, so the test needs it on the PATH and stops if the
    // command fails.
    ASSERT_EQ(std::system(("convert -size 16x8 xc:red -colorspace CMYK " + Arg("cmyk.jpg")).c_str()), 0);
    const struct {
        std::string file;
        int code; // 0: decoded
    } cases[] = {{"good.jpg", 0}, {"cmyk.jpg", 27}, {"huge.jpg", 54}, {"empty.jpg", 32}, {"bad.jpg", -1}};
    for (const auto& c : cases) {
        const std::string bytes = Read(c.file);
        // Stays 0 when DecodeJpeg throws nothing, which is the verdict the check must match.
        int decoded = 0;
        try {
            DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        } catch (const EJPEG& e) {
            decoded = e.Code();
        }
        if (c.code >= 0) {
            EXPECT_EQ(decoded, c.code) << c.file;
        }
        const std::vector<std::string> findings =
            Findings(kSaver + "HasBackgroundImage = on\nBackgroundImageFile = " + c.file + "\n");
        if (decoded == 0) {
            EXPECT_TRUE(findings.empty()) << c.file;
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << c.file;
        // The warning quotes the decoder's own number in the error box text.
        EXPECT_EQ(findings[0],
                  "m:4: warning: BackgroundImageFile '" + c.file +
                      "' is not a picture the setup program can decode: at start-up it would show "
                      "an error box 'JPEG error #" +
                      std::to_string(decoded) + "', then the wizard without the picture");
    }
}
