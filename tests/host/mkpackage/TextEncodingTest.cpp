// Windows-1252, UTF-8 and UTF-16: every byte there and back, the table against the C library's converter,
// what Windows-1252 cannot hold, surrogates, and texts made safe for messages.
#include <gtest/gtest.h>

#include <iconv.h>

#include "platform/core/Utf8Text.h"
#include "tools/mkpackage/TextEncoding.h"

using namespace ss;

namespace {

// The C library's own Windows-1252 table, for the bytes it defines.
std::string IconvToUtf8(const std::string& bytes) {
    iconv_t converter = ::iconv_open("UTF-8", "CP1252");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::string in = bytes, out(bytes.size() * 4, '\0');
    char* from = in.data();
    char* to = out.data();
    size_t left = in.size(), room = out.size();
    // iconv moves `from` and `to` forward and counts `left` and `room` down. A failure returns
    // (size_t)-1, which is checked only after the converter is closed, so it is closed on both
    // paths.
    const size_t converted = ::iconv(converter, &from, &left, &to, &room);
    ::iconv_close(converter);
    EXPECT_NE(converted, static_cast<size_t>(-1));
    out.resize(out.size() - room);
    return out;
}

} // namespace

TEST(TextEncoding, EveryByteGoesToUtf8AndBackAsTheCLibraryMapsIt) {
    std::string every, defined;
    for (int byte = 0; byte < 256; ++byte) {
        every += static_cast<char>(byte);
        if (byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D)
            defined += static_cast<char>(byte);
    }
    const std::string utf8 = Cp1252ToUtf8(every);
    EXPECT_TRUE(IsValidUtf8(utf8));
    const EncodedText back = Utf8ToCp1252(utf8);
    // Nothing can be unheld here, because every character came from a Windows-1252 byte.
    EXPECT_FALSE(back.unheld);
    EXPECT_EQ(back.bytes, every);
    EXPECT_EQ(Cp1252ToUtf8(defined), IconvToUtf8(defined));
    EXPECT_EQ(Cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
}

// Each case names the character that cannot be held. A broken UTF-8 sequence, such as the lone
// lead byte 0xC3, is named as U+FFFD.
TEST(TextEncoding, WhatWindows1252CannotHoldIsNamed) {
    const struct {
        std::string utf8;
        std::optional<char32_t> unheld;
        std::string bytes;
    } cases[] = {
        {"Caf\u00E9 \u20AC5 \u0160", std::nullopt,
         "Caf\xE9 \x80"
         "5 \x8A"},
        {"a\u4E2Db", U'\u4E2D', "a"},
        {"\U0001F600", U'\U0001F600', ""},
        {"x\u0100", U'\u0100', "x"},
        {"bad \xC3", U'\uFFFD', "bad "},
    };
    for (const auto& c : cases) {
        const EncodedText text = Utf8ToCp1252(c.utf8);
        EXPECT_EQ(text.unheld, c.unheld) << c.utf8;
        // The bytes are compared only when everything was held, so what is returned beside an
        // unheld character is left open.
        if (!c.unheld) {
            EXPECT_EQ(text.bytes, c.bytes) << c.utf8;
        }
    }
    // The code point is written in upper-case hex, with five digits beyond U+FFFF.
    EXPECT_EQ(CodePointName(U'\u4E2D'), "U+4E2D");
    EXPECT_EQ(CodePointName(U'\U0001F600'), "U+1F600");
}

TEST(TextEncoding, Utf16HoldsEveryCharacterAndRefusesLoneSurrogates) {
    const std::string every =
        "Caf\u00E9 \u0417\u0432\u0451\u0437\u0434\u043D\u043E\u0435 \u591C\u7A7A \U0001F600";
    const std::u16string wide = Utf8ToUtf16(every);
    EXPECT_EQ(wide, u"Caf\u00E9 \u0417\u0432\u0451\u0437\u0434\u043D\u043E\u0435 \u591C\u7A7A \U0001F600");
    EXPECT_EQ(wide.size(), 19u); // 18 characters, the emoji in two units
    EXPECT_EQ(Utf16ToUtf8(wide), every);
    // An invalid UTF-8 byte becomes U+FFFD rather than a failure.
    EXPECT_EQ(Utf8ToUtf16("a\xE9"), u"a\uFFFD");
    // These are a high surrogate at the end, a lone low surrogate, and a high surrogate followed
    // by something other than a low one. Utf16ToUtf8 must give an empty result for each.
    const std::u16string lone[] = {
        {char16_t(0xD800)}, {u'a', char16_t(0xDC00), u'b'}, {char16_t(0xD83D), u'x'}};
    for (const std::u16string& text : lone) EXPECT_FALSE(Utf16ToUtf8(text));
    // The undefined byte 0x81 goes to U+0081 here too, as it does in Cp1252ToUtf8.
    EXPECT_EQ(Windows1252ToUtf16("\x80\x81\xE9"), u"\u20AC\u0081\u00E9");
    EXPECT_EQ(Utf16ToWindows1252(u"\u20AC\u0081\u00E9"), "\x80\x81\xE9");
    EXPECT_FALSE(Utf16ToWindows1252(u"\u0417"));
}

TEST(TextEncoding, MessagesShowControlCharactersEscaped) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain Caf\u00E9 \u4E2D", "plain Caf\u00E9 \u4E2D"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1B[2Jcleared", "\\x1B[2Jcleared"},
        {"del\x7F", "del\\x7F"},
        {"csi\u009B", "csi\\x9B"},
        {"raw\xE9", "raw\\xE9"},
    };
    // C0 controls, DEL, C1 controls such as U+009B and stray bytes of broken UTF-8 are each shown
    // as \xNN. Letters of any alphabet pass through unchanged.
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}
