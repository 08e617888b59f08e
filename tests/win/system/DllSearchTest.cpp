#include <windows.h>

#include <oleauto.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Exception.h"
#include "platform/system/DllSearch.h"
#include "platform/system/Handles.h"
#include "platform/system/SystemLibrary.h"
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

// Loaded on first use, and only ever from the system folder: the probe DLL beside this program is not
// taken for a system library of its name.
TEST(SystemLibrary, LoadsFromTheSystemFolderOnlyAndNamesWhatIsMissing) {
    ASSERT_TRUE(std::filesystem::exists(BesideThisProgram("ss_probe_dll.dll")));
    const auto message = [](auto call) {
        try {
            call();
        } catch (const ss::Exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(
        message([] { ss::SystemLibrary("ss_probe_dll.dll"); }).rfind("Cannot load ss_probe_dll.dll: ", 0),
        0u);

    const auto folderPath = ss::Shell32().Function<decltype(SHGetFolderPathA)>("SHGetFolderPathA");
    char viaShell[MAX_PATH] = {}, viaKernel[MAX_PATH] = {};
    EXPECT_EQ(folderPath(nullptr, CSIDL_WINDOWS, nullptr, 0, viaShell), S_OK);
    GetWindowsDirectoryA(viaKernel, MAX_PATH);
    EXPECT_STRCASEEQ(viaShell, viaKernel);
    EXPECT_EQ(message([] { ss::OleAut32().Function<decltype(SysAllocString)>("NoSuchFunction"); }),
              "Cannot load oleaut32.dll: NoSuchFunction not found");
}
