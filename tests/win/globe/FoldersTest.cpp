/*
 * Checks the folder helpers against the Windows APIs themselves. GetSystemDir matches
 * GetSystemDirectoryA without a trailing backslash. Desktop and programs are the current user's
 * known folders, not the public ones. GetTempDir drops exactly one trailing backslash from
 * GetTempPathA, and gives nothing for an overlong path. The parameterised fixture varies TMP and
 * puts back its earlier value after each case.
 */
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <optional>

#include "globe/UnitGlobe.h"
#include "platform/system/Handles.h"

namespace {

std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR wide = nullptr;
    const HRESULT found = SHGetKnownFolderPath(id, 0, nullptr, &wide);
    // Taking ownership before the FAILED check frees the memory on both paths.
    const ss::CoTaskMemory<wchar_t> owned(wide); // given even when the call fails
    if (FAILED(found)) return {};
    char path[MAX_PATH] = {};
    // The path is converted to the ANSI code page, the form the helpers under test return; -1
    // converts the terminator too.
    WideCharToMultiByte(CP_ACP, 0, wide, -1, path, MAX_PATH, nullptr, nullptr);
    return path;
}

bool IsDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it must be ruled
    // out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(Folders, SystemDirIsTheSystemDirectoryWithoutTrailingBackslash) {
    char expected[MAX_PATH];
    GetSystemDirectoryA(expected, MAX_PATH);
    const std::string dir = ss::GetSystemDir();
    EXPECT_EQ(dir, expected);
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '\\');
    EXPECT_TRUE(IsDirectory(dir)) << dir;
}

TEST(Folders, DesktopAndProgramsAreTheCurrentUsersFolders) {
    const std::string desktop = ss::GetDesktopDir();
    const std::string programs = ss::GetProgramsDir();
    EXPECT_EQ(desktop, KnownFolder(FOLDERID_Desktop));
    EXPECT_EQ(programs, KnownFolder(FOLDERID_Programs));
    // The common folders are different paths, so a helper that returned them would fail here.
    EXPECT_NE(desktop, KnownFolder(FOLDERID_PublicDesktop));
    EXPECT_NE(programs, KnownFolder(FOLDERID_CommonPrograms));
    EXPECT_TRUE(IsDirectory(desktop)) << desktop;
    EXPECT_TRUE(IsDirectory(programs)) << programs;
}

// GetTempPathA reads the TMP variable; the fixture puts it back afterwards.
class TempDirFromTmp : public testing::TestWithParam<std::pair<std::string, std::string>> {
protected:
    void SetUp() override { saved_ = Read("TMP"); }
    // With no saved value, passing nullptr removes TMP rather than leaving the test's value
    // behind.
    void TearDown() override { SetEnvironmentVariableA("TMP", saved_ ? saved_->c_str() : nullptr); }

private:
    static std::optional<std::string> Read(const char* name) {
        char value[32768];
        const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
        // Zero means the variable is unset, and a length at or past the buffer's size means it did
        // not fit; both give nullopt.
        if (length == 0 || length >= sizeof value) return std::nullopt;
        return std::string(value, length);
    }
    std::optional<std::string> saved_;
};

TEST_P(TempDirFromTmp, LosesExactlyOneTrailingBackslash) {
    const auto& [tmp, expected] = GetParam();
    ASSERT_TRUE(SetEnvironmentVariableA("TMP", tmp.c_str()));
    char raw[MAX_PATH] = {};
    // The raw path is read only for the failure message.
    GetTempPathA(MAX_PATH, raw);
    EXPECT_EQ(ss::GetTempDir(), expected) << "system path: " << raw;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TempDirFromTmp,
    testing::Values(std::pair<std::string, std::string>{"C:\\", "C:"},
                    std::pair<std::string, std::string>{"C:\\windows\\temp", "C:\\windows\\temp"},
                    std::pair<std::string, std::string>{"C:\\windows\\temp\\", "C:\\windows\\temp"},
                    // Too long for the 260-byte buffer: nothing rather than a cut-off path.
                    std::pair<std::string, std::string>{"C:\\" + std::string(300, 'a'), ""}));

TEST(Folders, TempDirIsTheTemporaryDirectoryWithoutTrailingBackslash) {
    char raw[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, raw);
    // A length above 1 makes raw[length - 1] valid and leaves a non-empty path once the backslash
    // is dropped.
    ASSERT_GT(length, 1u);
    ASSERT_EQ(raw[length - 1], '\\');
    EXPECT_EQ(ss::GetTempDir(), std::string(raw, length - 1));
}

} // namespace
