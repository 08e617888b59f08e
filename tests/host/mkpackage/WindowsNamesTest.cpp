// Names as Windows compares them: the upper-case table for single UTF-16 units, and the keys of names
// stored in either encoding.
#include <gtest/gtest.h>

#include "tools/mkpackage/WindowsNames.h"

using namespace ss;

TEST(WindowsNames, EachUnitIsUpperCasedAsTheSimpleMappingSays) {
    const struct {
        char16_t unit;
        char16_t upper;
    } cases[] = {
        {u'a', u'A'},
        {u'Z', u'Z'},
        {u'1', u'1'},
        {u'\u00E9', u'\u00C9'},
        {u'\u00FF', u'\u0178'},
        {u'\u00DF', u'\u00DF'},
        {u'\u00B5', u'\u039C'},
        {u'\u0101', u'\u0100'},
        {u'\u0100', u'\u0100'},
        {u'\u0131', u'I'},
        {u'\u017F', u'S'},
        {u'\u01C5', u'\u01C4'},
        {u'\u0451', u'\u0401'},
        {u'\u0436', u'\u0416'},
        {u'\u04CF', u'\u04C0'},
        {u'\u03C2', u'\u03A3'},
        {u'\u03AF', u'\u038A'},
        {u'\u1F80', u'\u1F88'},
        {u'\u1FB3', u'\u1FBC'},
        {u'\u1FBC', u'\u1FBC'},
        {u'\u0561', u'\u0531'},
        {u'\u10D0', u'\u1C90'},
        {u'\u1D79', u'\uA77D'},
        {u'\u2170', u'\u2160'},
        {u'\u24D0', u'\u24B6'},
        {u'\uFF41', u'\uFF21'},
        {u'\u3042', u'\u3042'},
        {u'\u30A2', u'\u30A2'},
        {u'\u591C', u'\u591C'},
        {char16_t(0xD801), char16_t(0xD801)},
        {char16_t(0xDC3C), char16_t(0xDC3C)},
        {u'\uFFFF', u'\uFFFF'},
    };
    // The units are cast to int so that a failure prints numbers rather than raw UTF-16.
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(UpperCaseUnit(c.unit)), static_cast<int>(c.upper))
            << static_cast<int>(c.unit);
}

// A key is built by reading SystemAnsi bytes as Windows-1252 (0x9A becomes š, which goes to Š) and
// upper-casing each unit. Dots and spaces at the end are then dropped, so "..." gives an empty
// key. The same letters in UTF-8 give the same key, which is how the two encodings meet.
TEST(WindowsNames, NamesInEitherEncodingMeetInOneKey) {
    const struct {
        std::string name;
        PackageEncoding encoding;
        std::u16string key;
    } cases[] = {
        {"My Saver.scr", PackageEncoding::SystemAnsi, u"MY SAVER.SCR"},
        {"dupe. . ", PackageEncoding::SystemAnsi, u"DUPE"},
        {"Caf\xE9 \x9A\x9C\x9E\xFF", PackageEncoding::SystemAnsi, u"CAF\u00C9 \u0160\u0152\u017D\u0178"},
        {"\xD7\xF7\xDF", PackageEncoding::SystemAnsi, u"\u00D7\u00F7\u00DF"},
        {"Caf\u00E9 \u0161\u0153\u017E\u00FF", PackageEncoding::Utf8, u"CAF\u00C9 \u0160\u0152\u017D\u0178"},
        {"\u0451\u043B\u043A\u0430.txt.", PackageEncoding::Utf8, u"\u0401\u041B\u041A\u0410.TXT"},
        {"\u591C\u7A7A.dat ", PackageEncoding::Utf8, u"\u591C\u7A7A.DAT"},
        {"\U0001043C", PackageEncoding::Utf8, u"\U0001043C"},
        {"...", PackageEncoding::Utf8, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(SameFileKey(c.name, c.encoding), c.key) << c.name;
}
