#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system/DllSearch.h"
#include "platform/system/Handles.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScratchFolder.h"

using ss::test::BesideThisProgram;

namespace {

// The restriction is process-wide and cannot be undone, so one test shows both sides in order.
TEST(DllSearch, CurrentDirectoryIsNoLongerSearchedButTheSystemDirectoryIs) {
    const ss::test::ScratchFolder folder("dllsearch");
    std::filesystem::copy_file(BesideThisProgram("ss_probe_dll.dll"), folder / "ss_probe_before.dll");
    std::filesystem::copy_file(BesideThisProgram("ss_probe_dll.dll"), folder / "ss_probe_after.dll");
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));

    EXPECT_TRUE(ss::UniqueModule(LoadLibraryA("ss_probe_before.dll")))
        << "the probe must load from the current directory by default";

    ss::RestrictDllSearchToSystemDirectory();
    EXPECT_FALSE(ss::UniqueModule(LoadLibraryA("ss_probe_after.dll")));
    EXPECT_TRUE(ss::UniqueModule(LoadLibraryA("version.dll")));

    // The folder cannot be removed while it is the current one.
    SetCurrentDirectoryA(saved);
}

} // namespace
