// UTF-8 read character by character: what is well-formed and where the first bad byte lies, and the
// characters written back.
#include <gtest/gtest.h>

#include "platform/core/Utf8Text.h"

using namespace ss;

TEST(Utf8Text, OnlyWellFormedUtf8IsUtf8AndTheFirstBadByteIsFound) {
    constexpr size_t kValid = std::string_view::npos;
    const struct {
        std::string text;
        size_t badAt;
    } cases[] = {
        {"", kValid},
        {"plain", kValid},
        {"\xEF\xBB\xBFTitle = Caf\xC3\xA9", kValid},
        {"\xF0\x9F\x98\x80", kValid},
        {"\xE5\xA4\x9C\xE7\xA9\xBA.dat", kValid}, // U+591C U+7A7A
        {"\xEF\xBF\xBF", kValid},                 // U+FFFF, a noncharacter but well-formed
        {"Caf\xE9", 3},                           // Windows-1252
        {"ok \xC3", 3},                           // cut short
        {"\xC3(", 0},                             // a missing continuation byte
        {"\xC0\x80", 0},                          // overlong NUL
        {"\xE0\x80\xAF", 0},                      // overlong '/'
        {"a\xED\xA0\x80", 1},                     // a surrogate
        {"\xF4\x90\x80\x80", 0},                  // beyond U+10FFFF
        {"ab\x80", 2},                            // a stray continuation byte
        {"\xF8\x88\x80\x80\x80", 0},              // five bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvalidUtf8At(c.text), c.badAt) << c.text;
        EXPECT_EQ(IsValidUtf8(c.text), c.badAt == kValid) << c.text;
    }
}

TEST(Utf8Text, EveryLengthOfCharacterIsReadAndWrittenBack) {
    const char32_t characters[] = {U'\0',         U'A',          U'\u007F',    U'\u0080', U'\u00E9',
                                   U'\u07FF',     U'\u0800',     U'\u0417',    U'\u591C', U'\uFFFD',
                                   U'\U00010000', U'\U0001F600', U'\U0010FFFF'};
    for (const char32_t character : characters) {
        std::string utf8;
        AppendUtf8(utf8, character);
        size_t at = 0;
        EXPECT_EQ(NextUtf8Character(utf8, at), character) << utf8;
        EXPECT_EQ(at, utf8.size()) << utf8;
    }
    // A bad byte moves on by one, so that a reader can show it and go on.
    const std::string bad = "\xE9x";
    size_t at = 0;
    EXPECT_FALSE(NextUtf8Character(bad, at));
    EXPECT_EQ(at, 1u);
    EXPECT_EQ(NextUtf8Character(bad, at), U'x');
}
