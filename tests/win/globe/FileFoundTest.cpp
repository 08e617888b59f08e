/*
 * Tests FileFound. An empty path and a path through a file or a missing folder are not found;
 * existing directories are found; wildcard patterns are found exactly when some entry matches.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "globe/UnitGlobe.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"

using ss::test::ScratchFolder;
using ss::test::WriteTextFile;

namespace {

TEST(FileFound, EmptyPathIsNotFound) {
    EXPECT_FALSE(ss::FileFound(""));
}

TEST(FileFound, DirectoriesCount) {
    ScratchFolder folder("filefound");
    EXPECT_TRUE(ss::FileFound(folder.Path()));
    EXPECT_TRUE(ss::FileFound(ss::GetSystemDir()));
}

TEST(FileFound, PatternIsTrueExactlyWhenAnEntryMatches) {
    ScratchFolder folder("filefound");
    WriteTextFile(folder / "notes.txt");
    EXPECT_FALSE(ss::FileFound(folder.Path() + "\\*.jpg"));
    EXPECT_FALSE(ss::FileFound(folder.Path() + "\\missing\\*.txt"));
    EXPECT_TRUE(ss::FileFound(folder.Path() + "\\*.txt"));
    EXPECT_TRUE(ss::FileFound(folder.Path() + "\\note?.txt"));
    // notes.txt is a file, so nothing can lie beneath it.
    EXPECT_FALSE(ss::FileFound(folder.Path() + "\\notes.txt\\x"));

    // A second file makes the pattern that failed before match now.
    WriteTextFile(folder / "back.jpg");
    EXPECT_TRUE(ss::FileFound(folder.Path() + "\\*.jpg"));
    EXPECT_TRUE(ss::FileFound(folder.Path() + "\\back.jpg"));
}

} // namespace
