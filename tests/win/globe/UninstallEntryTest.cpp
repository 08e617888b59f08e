/*
 * Checks ss::RegisterUninstall, which writes a title's entry under the Uninstall list in
 * HKEY_LOCAL_MACHINE, by reading the values back with ReadRegistryValue. TearDown deletes the
 * three test keys, so every test starts from a clean list. The tests cover the three values
 * written, a second run over an edited entry, titles containing backslashes or empty parts, and a
 * key that cannot be created. The last test installs two ImportHooks in this program's import
 * table, for RegSetValueExW and RegCloseKey. FailingUninstallString refuses one value and counts
 * closes of the key being written, to show that the key is closed even when RegisterUninstall
 * raises.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "globe/UnitGlobe.h"
#include "platform/core/Exception.h"
#include "platform/system/Handles.h"
#include "tests/support/Registry.h"
#include "tests/win/globe/ImportHook.h"

using ss::test::KeyExists;
using ss::test::ReadRegistryValue;

namespace {

// Relative to HKEY_LOCAL_MACHINE. Every entry key is this path, a backslash and the title.
const std::string kList = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

void SetString(const std::string& key, const char* name, const std::string& data) {
    // The size counts the terminating NUL. Because the ASSERT sits in a void helper, a failure
    // only returns from the helper, not from the calling test.
    ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, data.c_str(),
                              static_cast<DWORD>(data.size() + 1)),
              ERROR_SUCCESS);
}

class UninstallEntry : public testing::Test {
protected:
    // RegDeleteTreeA removes subkeys as well, so "Ss Globe Group\Saver" goes together with its
    // parent. Keys that are absent are simply not found.
    void TearDown() override {
        for (const char* title : {"Ss Globe Saver", "Ss Globe Group", "Ss Globe Volatile"})
            RegDeleteTreeA(HKEY_LOCAL_MACHINE, (kList + "\\" + title).c_str());
    }
};

const std::string kSystemDir = "C:\\windows\\system32";

TEST_F(UninstallEntry, WritesThreeStringsWithTheQuotedUninstallCommand) {
    ss::RegisterUninstall("Ss Globe Saver", kSystemDir);

    const std::string key = kList + "\\Ss Globe Saver";
    const std::map<std::string, std::string> expected{
        {"DisplayIcon", "C:\\windows\\system32\\Ss Globe Saver.scr"},
        {"DisplayName", "Ss Globe Saver"},
        {"UninstallString", "\"C:\\windows\\system32\\Ss Globe Saver.scr\" u"}};
    for (const auto& [name, data] : expected) {
        const auto value = ReadRegistryValue(HKEY_LOCAL_MACHINE, key, name.c_str());
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ)) << name;
        // The stored bytes include the NUL: "Ss Globe Saver" has 14 characters and is stored as 15
        // bytes.
        EXPECT_EQ(value->bytes, data + '\0') << name;
    }
}

TEST_F(UninstallEntry, SecondRunRewritesItsValuesAndLeavesOthersAlone) {
    const std::string key = kList + "\\Ss Globe Saver";
    ss::RegisterUninstall("Ss Globe Saver", "C:\\old");
    SetString(key, "Publisher", "Someone");
    // One of RegisterUninstall's own values is edited and one foreign value is added, so the
    // second run shows which of them it rewrites.
    SetString(key, "DisplayName", "Edited");

    ss::RegisterUninstall("Ss Globe Saver", "D:\\new");
    EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, key, "DisplayIcon")->bytes,
              std::string("D:\\new\\Ss Globe Saver.scr") + '\0');
    EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, key, "DisplayName")->bytes,
              std::string("Ss Globe Saver") + '\0');
    EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, key, "UninstallString")->bytes,
              std::string("\"D:\\new\\Ss Globe Saver.scr\" u") + '\0');
    EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, key, "Publisher")->bytes, std::string("Someone") + '\0');
}

TEST_F(UninstallEntry, BackslashInTheTitleGoesOneKeyDeeper) {
    ss::RegisterUninstall("Ss Globe Group\\Saver", kSystemDir);
    EXPECT_TRUE(ReadRegistryValue(HKEY_LOCAL_MACHINE, kList + "\\Ss Globe Group\\Saver", "DisplayName"));
    // The intermediate key only carries the path; it gets no values of its own.
    EXPECT_FALSE(ReadRegistryValue(HKEY_LOCAL_MACHINE, kList + "\\Ss Globe Group", "DisplayName"));
}

// A title with an empty part would put the values on the list's own key, or on no key of its own.
TEST_F(UninstallEntry, TitlesWithAnEmptyPartWriteNothing) {
    // These cover the empty title, a lone separator, a trailing separator, a leading separator and
    // a doubled separator.
    for (const char* title : {"", "\\", "Ss Globe Saver\\", "\\Ss Globe Saver", "Ss Globe Group\\\\Saver"}) {
        EXPECT_NO_THROW(ss::RegisterUninstall(title, kSystemDir)) << title;
        // Reading DisplayName on the list key itself catches values written there when a title
        // part is empty.
        EXPECT_FALSE(ReadRegistryValue(HKEY_LOCAL_MACHINE, kList, "DisplayName")) << title;
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kList + "\\Ss Globe Saver")) << title;
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kList + "\\Ss Globe Group")) << title;
    }
}

// A volatile key cannot have a lasting child: the entry's key cannot be created, like a key without
// rights, and nothing is reported.
TEST_F(UninstallEntry, KeyThatCannotBeCreatedIsSkippedSilently) {
    HKEY created = nullptr;
    // Windows does not allow a non-volatile child under a volatile key, so RegisterUninstall's
    // create call for the child fails.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (kList + "\\Ss Globe Volatile").c_str(), 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &created, nullptr),
              ERROR_SUCCESS);
    // The handle is closed when the test ends, and TearDown deletes the key.
    const ss::UniqueKey volatileKey(created);

    EXPECT_NO_THROW(ss::RegisterUninstall("Ss Globe Volatile\\Saver", kSystemDir));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kList + "\\Ss Globe Volatile\\Saver"));
}

// RegSetValueExW refuses "UninstallString"; the calls are watched through this program's imports.
struct FailingUninstallString {
    // The replacements are plain functions with no context, so the hooks and the observations are
    // reached through statics.
    static inline ImportHook* setHook = nullptr;
    static inline HKEY writtenKey = nullptr;
    static inline int closes = 0;

    static LONG WINAPI SetValue(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                                DWORD size) {
        // The last key written to is remembered, so Close can count closes of that key only.
        writtenKey = key;
        // Only "UninstallString" is refused; every other value is passed on to the real function.
        if (std::wstring(name) == L"UninstallString") return ERROR_ACCESS_DENIED;
        return setHook->Original<decltype(&RegSetValueExW)>()(key, name, reserved, type, data, size);
    }
    static inline ImportHook* closeHook = nullptr;
    static LONG WINAPI Close(HKEY key) {
        if (key == writtenKey) ++closes;
        return closeHook->Original<decltype(&RegCloseKey)>()(key);
    }
};

TEST_F(UninstallEntry, ValueThatCannotBeWrittenRaisesAndTheKeyIsStillClosed) {
    ImportHook setHook("advapi32.dll", "RegSetValueExW",
                       reinterpret_cast<void*>(&FailingUninstallString::SetValue));
    ImportHook closeHook("advapi32.dll", "RegCloseKey",
                         reinterpret_cast<void*>(&FailingUninstallString::Close));
    // If either import is not found in this program's table, the test stops before the statics are
    // set or RegisterUninstall runs.
    ASSERT_TRUE(setHook.Installed() && closeHook.Installed());
    FailingUninstallString::setHook = &setHook;
    FailingUninstallString::closeHook = &closeHook;

    try {
        ss::RegisterUninstall("Ss Globe Saver", kSystemDir);
        ADD_FAILURE() << "nothing raised";
    } catch (const ss::Exception& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'UninstallString'");
    }
    // Exactly one close of the written key shows that the key is released even though an exception
    // left RegisterUninstall.
    EXPECT_EQ(FailingUninstallString::closes, 1);

    const std::string key = kList + "\\Ss Globe Saver";
    // DisplayIcon and DisplayName are written before UninstallString, so they remain after the
    // failure.
    EXPECT_TRUE(ReadRegistryValue(HKEY_LOCAL_MACHINE, key, "DisplayIcon"));
    EXPECT_TRUE(ReadRegistryValue(HKEY_LOCAL_MACHINE, key, "DisplayName"));
    EXPECT_FALSE(ReadRegistryValue(HKEY_LOCAL_MACHINE, key, "UninstallString"));
}

} // namespace
