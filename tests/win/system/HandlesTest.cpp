// The handle owners: a failed call leaves an empty owner whatever the API's "none" is, an owner closes
// its handle exactly once, wherever it was moved, and the scoped selection puts back what it displaced.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "platform/system/Handles.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"

namespace {

using ss::UniqueFile;
using ss::UniqueFind;

// Opened without sharing, so that a second opener is refused while the first is not closed.
UniqueFile OpenAlone(const std::string& path) {
    return UniqueFile(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

TEST(Handles, FailedCallsLeaveEmptyOwners) {
    const ss::test::ScratchFolder folder("handles");
    // Both report failure as INVALID_HANDLE_VALUE, not null.
    EXPECT_FALSE(OpenAlone(folder / "missing.txt"));
    WIN32_FIND_DATAA found;
    EXPECT_FALSE(UniqueFind(FindFirstFileA((folder / "*.none").c_str(), &found)));

    ss::test::WriteTextFile(folder / "there.txt");
    EXPECT_TRUE(OpenAlone(folder / "there.txt"));
    EXPECT_TRUE(UniqueFind(FindFirstFileA((folder / "*.txt").c_str(), &found)));
}

TEST(Handles, AMovedOwnerClosesOnceWhereItEnds) {
    const ss::test::ScratchFolder folder("handles");
    const std::string path = folder / "held.txt";
    ss::test::WriteTextFile(path);
    UniqueFile kept;
    {
        UniqueFile first = OpenAlone(path);
        ASSERT_TRUE(first);
        kept = std::move(first);
        EXPECT_FALSE(first);
    }
    EXPECT_FALSE(OpenAlone(path)) << "closed by the owner it was moved from";
    kept.reset();
    EXPECT_TRUE(OpenAlone(path)) << "not closed by its last owner";
}

TEST(Handles, SelectionPutsBackWhatItDisplaced) {
    const ss::UniqueDC dc(CreateCompatibleDC(nullptr));
    const ss::UniquePen pen(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_PEN);
    {
        const ss::Selection selected(dc.get(), pen.get());
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), pen.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), before);
}

} // namespace
