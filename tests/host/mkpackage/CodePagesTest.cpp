// The code pages a manifest that is not UTF-8 is read in: a few letters of each, two-byte sequences and
// their lead bytes, the bytes a code page leaves undefined; and --codepage on the command line.
#include <gtest/gtest.h>

#include "tests/host/mkpackage/MkpackageFixture.h"
#include "tools/mkpackage/CodePages.h"

using namespace ss;

namespace {

CodePageText Decoded(int codePage, const std::string& bytes) {
    const CodePageTable* table = FindCodePage(codePage);
    EXPECT_NE(table, nullptr) << codePage;
    return table ? CodePageToUtf8(*table, bytes) : CodePageText{};
}

class CodePageCommand : public test::MkpackageFolder {
protected:
    void SetUp() override {
        MkpackageFolder::SetUp();
        Write("stub.exe", test::TestStub());
        Write("saver.scr", "MZ");
    }

    int Build(const std::string& options, const std::string& manifest, const std::string& out,
              std::string& output) const {
        Write("m.txt", manifest);
        return Run(options + " --stub " + Arg("stub.exe") + " -o " + Arg(out) + " " + Arg("m.txt"), output);
    }
};

} // namespace

TEST(CodePages, EachReadsItsOwnLetters) {
    const struct {
        int codePage;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {874, "\xA1\xD2\xC3", "\u0E01\u0E32\u0E23"},
        {1250, "\xBF\xF3\xB3\xE6", "\u017C\u00F3\u0142\u0107"},
        {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "\u041F\u0440\u0438\u0432\u0435\u0442"},
        {1252, "Caf\xE9 \x80 \x81\x8D\x8F\x90\x9D", "Caf\u00E9 \u20AC \u0081\u008D\u008F\u0090\u009D"},
        {1253, "\xC1\xE8\xDE\xED\xE1", "\u0391\u03B8\u03AE\u03BD\u03B1"},
        {1254, "\xDE\xFE\xD0\xF0\xDD\xFD", "\u015E\u015F\u011E\u011F\u0130\u0131"},
        {1255, "\xF9\xEC\xE5\xED", "\u05E9\u05DC\u05D5\u05DD"},
        {1256, "\xD3\xE1\xC7\xE3", "\u0633\u0644\u0627\u0645"},
        {1257, "\xD0\xE0\xF0\xFE", "\u0160\u0105\u0161\u017E"},
        {1258, "Vi\xEA\xF2t \x80", "Vi\u00EA\u0323t \u20AC"},
        // Shift JIS: a trail byte may be '\' (0x5C); one byte above 0xA0 is a half-width katakana.
        {932, "\x93\xFA\x96\x7B \x83\x5C \xB1 \x81\x5F", "\u65E5\u672C \u30BD \uFF71 \uFF3C"},
        {936, "\xD6\xD0\xCE\xC4 \x81\x40", "\u4E2D\u6587 \u4E02"},
        {949, "\xC7\xD1\xB1\xB9 \x81\x41", "\uD55C\uAD6D \uAC02"},
        {950, "\xA4\xA4\xA4\xE5 \xF9\xFE", "\u4E2D\u6587 \u2593"},
        {932, "Title = a\\b\r\n", "Title = a\\b\r\n"}, // ASCII in every one
    };
    for (const auto& c : cases) {
        const CodePageText text = Decoded(c.codePage, c.bytes);
        EXPECT_EQ(text.utf8, c.utf8) << c.codePage;
        EXPECT_EQ(text.undefinedAt, std::string::npos) << c.codePage;
    }
}

TEST(CodePages, BytesACodePageLeavesUndefinedAreFound) {
    const struct {
        int codePage;
        std::string bytes;
        size_t at;
        size_t length;
        std::string before; // the text read up to them
    } cases[] = {
        {1250, "ok\x81", 2, 1, "ok"},
        {1251, "\xCF\x98", 1, 1, "\u041F"},
        {1253, "\xAA", 0, 1, ""},
        {1255, "\xF9\xD9", 1, 1, "\u05E9"},
        {874, "\xDB", 0, 1, ""},
        {932, "\x85", 0, 1, ""},               // neither a character nor a lead byte
        {932, "a\x93\nb", 1, 2, "a"},          // a lead byte before a line end
        {932, "\x93\xFA\x93", 2, 1, "\u65E5"}, // a lead byte at the end
        {932, "\x81\x7F", 0, 2, ""},           // a trail byte the lead byte does not take
        {936, "\x80", 0, 1, ""},
        {936, "\xFF", 0, 1, ""},
        {949, "\xC9\xA1", 0, 1, ""}, // user-defined: no table gives it characters
        {949, "\xA2\xE8", 0, 2, ""},
        {950, "\xA4\x30", 0, 2, ""},
    };
    for (const auto& c : cases) {
        const CodePageText text = Decoded(c.codePage, c.bytes);
        EXPECT_EQ(text.undefinedAt, c.at) << c.codePage << " " << c.bytes;
        EXPECT_EQ(text.undefinedLength, c.length) << c.codePage << " " << c.bytes;
        EXPECT_EQ(text.utf8, c.before) << c.codePage << " " << c.bytes;
    }
}

TEST(CodePages, OnlyTheTabledOnesAreKnown) {
    EXPECT_EQ(KnownCodePages(),
              "874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258");
    for (const int unknown : {0, 437, 1200, 1249, 1259, 20127, 65001})
        EXPECT_EQ(FindCodePage(unknown), nullptr);
    EXPECT_EQ(&Windows1252CodePage(), FindCodePage(1252));
}

// A manifest in an ANSI code page stores the same package as the UTF-8 manifest with the same letters; a
// UTF-8 manifest stays UTF-8 whatever --codepage says.
TEST_F(CodePageCommand, AnAnsiManifestIsReadInTheCodePageNamed) {
    const std::string utf8Title = "\u041F\u0440\u0438\u0432\u0435\u0442 \u00AB\u0445\u00BB";
    std::string output;
    ASSERT_EQ(Build("", "Title = " + utf8Title + "\nFile = saver.scr\n", "out/utf8.exe", output), 0)
        << output;
    ASSERT_EQ(Build("--codepage 1251",
                    "Title = \xCF\xF0\xE8\xE2\xE5\xF2 \xAB\xF5\xBB\r\nFile = saver.scr\r\n", "out/ansi.exe",
                    output),
              0)
        << output;
    EXPECT_EQ(Read("out/ansi.exe"), Read("out/utf8.exe"));
    ASSERT_EQ(
        Build("--codepage 932", "Title = " + utf8Title + "\nFile = saver.scr\n", "out/still.exe", output), 0)
        << output;
    EXPECT_EQ(Read("out/still.exe"), Read("out/utf8.exe"));

    // A file the Japanese manifest names is found by its name in letters.
    Write("\u65E5\u672C.dat", "data");
    ASSERT_EQ(Build("--codepage 932",
                    "Title = \x93\xFA\x96\x7B\nFile = saver.scr\nFile = \x93\xFA\x96\x7B.dat\n",
                    "out/sjis.exe", output),
              0)
        << output;
    ASSERT_EQ(Run("--list " + Arg("out/sjis.exe"), output), 0) << output;
    EXPECT_NE(output.find("\n  Title                = \u65E5\u672C\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\n  \u65E5\u672C.dat, 4 bytes\n"), std::string::npos) << output;
}

TEST_F(CodePageCommand, AnUnknownCodePageOrAnUndefinedByteIsRefused) {
    const struct {
        std::string options;
        std::string manifest;
        int code;
        std::string message;
    } cases[] = {
        {"--codepage 437", "File = saver.scr\n", 1,
         "mkpackage: --codepage takes a code page mkpackage has a table of (874, 932, 936, 949, 950, 1250, "
         "1251, "
         "1252, 1253, 1254, 1255, 1256, 1257, 1258), not '437'\n"},
        {"--codepage cp1251", "File = saver.scr\n", 1, "not 'cp1251'\n"},
        {"--codepage 1251", "Title = ok\r\nCopyright = \xA9 \x98\r\nFile = saver.scr\r\n", 2,
         "mkpackage: " + Path("m.txt") +
             ":2: the manifest is not UTF-8, and code page 1251 (--codepage) has no character for the byte "
             "0x98\n"},
        {"--codepage 932", "Title = \x93\xFA\x93\r\nFile = saver.scr\r\n", 2,
         ":1: the manifest is not UTF-8, and code page 932 (--codepage) has no character for the bytes 0x93 "
         "0x0D\n"},
        {"--codepage 932", "File = saver.scr\nTitle = \x93", 2,
         ":2: the manifest is not UTF-8, and code page 932 (--codepage) has no character for the byte 0x93 "
         "at "
         "the end\n"},
        {"", "Title = \xE9t\xE9\nCopyright = \x98\nThemeName = \x81\nFile = saver.scr\n", 0, ""},
    };
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(Build(c.options, c.manifest, "out/setup.exe", output), c.code) << c.options;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        if (c.code != 0) {
            EXPECT_TRUE(Entries("out").empty()) << c.options;
        }
    }
}
