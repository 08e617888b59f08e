/*
 * Unit tests of the core helpers: FormatStr's substitution, HexDigits' width rules, short reads on
 * MemoryStream, FileStream's open and create errors, StableSortShort's stability and SmallMap's
 * replace and clear. Each test compares against literal expected values.
 */
#include <gtest/gtest.h>

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/ShortSort.h"
#include "platform/core/SmallMap.h"
#include "platform/core/Stream.h"

using namespace ss;

// Each %s takes the next argument. Text inside an argument, even "%s", is copied untouched. A %s
// with no argument left becomes empty ("C:\\W\\.scr"). %% gives one %, and a lone trailing % stays
// as it is.
TEST(FormatStr, InsertsArgumentsAsTheyStand) {
    struct Case {
        const char* format;
        std::string arg;
        const char* expected;
    } cases[] = {
        {"Welcome to the %s Setup Wizard", "My Saver", "Welcome to the My Saver Setup Wizard"},
        {"Setup - %s", "100% %s Saver", "Setup - 100% %s Saver"},
        {"%s\\%s.scr", "C:\\W", "C:\\W\\.scr"},
        {"50%% done %s", "x", "50% done x"},
        {"trailing %", "x", "trailing %"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatStr(c.format, {c.arg}), c.expected) << c.format;
}

// The width is a minimum: 0xABC at width 2 still gives three digits, and zero at width 0 still
// gives one.
TEST(HexDigits, UpperCaseFilledToTheWidthAndNeverCut) {
    EXPECT_EQ(HexDigits(0x1F, 2), "1F");
    EXPECT_EQ(HexDigits(0x7, 2), "07");
    EXPECT_EQ(HexDigits(0, 0), "0");
    EXPECT_EQ(HexDigits(0x80070005, 8), "80070005");
    EXPECT_EQ(HexDigits(0xABC, 2), "ABC");
}

TEST(MemoryStream, ShortReadRaisesStreamReadError) {
    MemoryStream s({1, 2, 3});
    uint8_t buf[4];
    // Read returns how many bytes it got (3 of 4) without raising. From position 1 only two bytes
    // remain, so ReadBuffer, which must fill all 3, raises.
    EXPECT_EQ(s.Read(buf, 4), 3);
    s.SetPosition(1);
    try {
        s.ReadBuffer(buf, 3);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
    }
}

TEST(FileStream, MissingFileNamesThePath) {
    try {
        FileStream f("/nonexistent/dir/file.bin", FileMode::OpenReadShareAll);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file /nonexistent/dir/file.bin");
    }
    // Creating a file in a missing folder raises the create error, not the open error.
    EXPECT_THROW(FileStream("/nonexistent/dir/file.bin", FileMode::CreateExclusive), EFCreateError);
}

TEST(StableSortShort, SortsAndKeepsTheOrderOfEqualKeys) {
    struct Row {
        int key;
        char tag;
    };
    const auto byKey = [](const Row& a, const Row& b) { return a.key < b.key; };
    std::vector<Row> rows{{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {3, 'f'}};
    StableSortShort(rows, byKey);
    std::string tags;
    for (const Row& row : rows) tags += row.tag;
    // Key 1 keeps b before e, key 2 holds d, and key 3 keeps a, c, f in their input order, giving
    // "bedacf". An empty vector must also pass through.
    EXPECT_EQ(tags, "bedacf");

    std::vector<Row> none;
    StableSortShort(none, byKey);
    EXPECT_TRUE(none.empty());
}

TEST(SmallMap, FindsSetsReplacesAndClears) {
    SmallMap<std::string, int> map;
    EXPECT_EQ(map.Find("a"), nullptr);
    map.Set("a", 1);
    map.Set("b", 2);
    // Setting an existing key replaces its value rather than adding a second entry. Find returns a
    // pointer, which is null for a missing key.
    map.Set("a", 3);
    ASSERT_NE(map.Find("a"), nullptr);
    EXPECT_EQ(*map.Find("a"), 3);
    EXPECT_EQ(*map.Find("b"), 2);
    map.Clear();
    EXPECT_EQ(map.Find("b"), nullptr);
}
