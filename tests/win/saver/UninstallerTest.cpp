#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "examples/saver/Uninstaller.h"
#include "platform/system/Handles.h"
#include "tests/support/Files.h"
#include "tests/support/Registry.h"
#include "tests/support/ScratchFolder.h"
#include "tests/win/saver/SetupOutput.h"

using namespace ss::test;
using saver::Installation;
using saver::ParseUninstallLog;
using saver::RemovalPolicy;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// An installation as the setup program leaves it, in stand-ins for the system, Start menu programs
// and desktop folders, plus a folder the uninstaller must not touch.
class InstalledSaver : public testing::Test {
protected:
    ScratchFolder root{"uninstaller"};
    const std::string system = root / "system";
    const std::string programs = root / "programs";
    const std::string desktop = root / "desktop";
    const std::string outside = root / "outside";
    const std::string group = programs + "\\Saver Test";
    // The process id in the title gives each test process its own uninstall key, since
    // HKEY_LOCAL_MACHINE is shared by all processes.
    const std::string title = "Saver Test " + std::to_string(GetCurrentProcessId());
    const Installation installation{title, system + "\\Saver Test.log"};
    // Only paths under these three roots may be removed. outside is not among them, which is why
    // both keep.txt entries end up skipped.
    const RemovalPolicy policy{{system, programs, desktop}};

    void SetUp() override {
        for (const std::string& file :
             {system + "\\Saver Test.scr", system + "\\Saver Test.exe", system + "\\data.bin",
              group + "\\Run Saver Test.lnk", group + "\\Uninstall Saver Test.lnk",
              desktop + "\\Saver Test.lnk", outside + "\\keep.txt"})
            WriteTextFile(file);
        // The log file itself is a plain file, so the test can see Uninstall delete it, last in
        // the removed list.
        WriteTextFile(installation.logPath, "log");
        WriteUninstallEntry(saver::UninstallKeyPath(title), system + "\\Saver Test.scr u");
    }
    // Deletes the key even when the test already removed it; the result is ignored.
    void TearDown() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, saver::UninstallKeyPath(title).c_str()); }

    saver::UninstallLog Log() const {
        // gone.bin is listed but never created. The last path starts under system but climbs out
        // through "..", so it points at keep.txt from outside the roots.
        return ParseUninstallLog(
            LogText({system + "\\Saver Test.scr", system + "\\data.bin", system + "\\gone.bin",
                     system + "\\Saver Test.exe", group + "\\Run Saver Test.lnk",
                     group + "\\Uninstall Saver Test.lnk", "folder", group, desktop + "\\Saver Test.lnk",
                     outside + "\\keep.txt", system + "\\..\\outside\\keep.txt"}));
    }
};

} // namespace

TEST_F(InstalledSaver, RemovesWhatTheLogListsThenTheGroupTheEntryAndTheLog) {
    const auto report = saver::Uninstall(installation, Log(), policy);

    for (const std::string& path :
         {system + "\\Saver Test.scr", system + "\\data.bin", system + "\\Saver Test.exe",
          group + "\\Run Saver Test.lnk", group, desktop + "\\Saver Test.lnk", installation.logPath})
        EXPECT_FALSE(Exists(path)) << path;
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, saver::UninstallKeyPath(title)));
    EXPECT_TRUE(Exists(outside + "\\keep.txt"));
    // The system folder is not in the log and must survive its emptying.
    EXPECT_TRUE(Exists(system));

    // A listed file that is already gone is not mentioned; the group goes after its shortcuts.
    EXPECT_THAT(report.removed,
                ElementsAre(system + "\\Saver Test.scr", system + "\\data.bin", system + "\\Saver Test.exe",
                            group + "\\Run Saver Test.lnk", group + "\\Uninstall Saver Test.lnk",
                            desktop + "\\Saver Test.lnk", group,
                            "HKEY_LOCAL_MACHINE\\" + saver::UninstallKeyPath(title), installation.logPath));
    // Both spellings of keep.txt appear as written, in log order; the ".." path is not merged into
    // the first.
    EXPECT_THAT(report.skipped, ElementsAre(outside + "\\keep.txt", system + "\\..\\outside\\keep.txt"));
    EXPECT_THAT(report.scheduled, IsEmpty());
    EXPECT_THAT(report.kept, IsEmpty());
    EXPECT_THAT(report.failed, IsEmpty());
    // Complete is false here although nothing failed. In the empty-log test, where nothing is
    // skipped, it is true.
    EXPECT_FALSE(report.Complete());
}

TEST_F(InstalledSaver, KeepsAGroupFolderThatStillHoldsTheUsersOwnFiles) {
    // A file the log does not list keeps the group folder from being empty.
    WriteTextFile(group + "\\My notes.txt");
    const auto report = saver::Uninstall(installation, Log(), policy);
    EXPECT_FALSE(Exists(group + "\\Run Saver Test.lnk"));
    EXPECT_TRUE(Exists(group + "\\My notes.txt"));
    EXPECT_THAT(report.kept, ElementsAre(group));
}

TEST_F(InstalledSaver, SchedulesAFileInUseForTheNextRestart) {
    const std::string busy = system + "\\Saver Test.scr";
    // Share mode 0 holds the .scr open exclusively, so Uninstall cannot delete it now.
    const ss::UniqueFile open(CreateFileA(busy.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(open);

    const auto report = saver::Uninstall(installation, Log(), policy);
    EXPECT_THAT(report.scheduled, ElementsAre(busy));
    EXPECT_FALSE(Exists(system + "\\data.bin"));

    EXPECT_TRUE(DeletionPending(busy));
}

TEST_F(InstalledSaver, AnEmptyLogStillRemovesTheEntryAndTheLog) {
    // {} is an empty UninstallLog, so no installed file is touched, yet the key and the log file
    // still go.
    const auto report = saver::Uninstall(installation, {}, policy);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, saver::UninstallKeyPath(title)));
    EXPECT_FALSE(Exists(installation.logPath));
    EXPECT_TRUE(Exists(system + "\\Saver Test.scr"));
    EXPECT_TRUE(report.Complete());
}
