#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system/DllSearch.h"

namespace {

std::string BesideThisProgram(const std::string& name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return (std::filesystem::path(path).parent_path() / name).string();
}

// The restriction is process-wide and cannot be undone, so one test shows both sides in order.
TEST(DllSearch, CurrentDirectoryIsNoLongerSearchedButTheSystemDirectoryIs) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::filesystem::path folder =
        std::filesystem::path(temp) / ("ss_dllsearch_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(BesideThisProgram("ss_probe_dll.dll"), folder / "ss_probe_before.dll");
    std::filesystem::copy_file(BesideThisProgram("ss_probe_dll.dll"), folder / "ss_probe_after.dll");
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.string().c_str()));

    const HMODULE before = LoadLibraryA("ss_probe_before.dll");
    EXPECT_NE(before, nullptr) << "the probe must load from the current directory by default";
    if (before)
        FreeLibrary(before);

    ss::RestrictDllSearchToSystemDirectory();
    EXPECT_EQ(LoadLibraryA("ss_probe_after.dll"), nullptr);
    const HMODULE system = LoadLibraryA("version.dll");
    EXPECT_NE(system, nullptr);
    if (system)
        FreeLibrary(system);

    SetCurrentDirectoryA(saved);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
