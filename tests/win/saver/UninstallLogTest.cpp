#include <gtest/gtest.h>

#include "examples/saver/UninstallLog.h"
#include "platform/core/Exception.h"
#include "platform/core/Utf8Wide.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/win/saver/SetupOutput.h"

using saver::ParseUninstallLog;
using ss::test::WriteTextFile;
using Paths = std::vector<std::string>;

TEST(UninstallLog, SeparatesFilesFromTheFolderAfterEachFolderLine) {
    const auto log = ParseUninstallLog(LogText({
        "C:\\WINDOWS\\SYSTEM\\Demo.scr",
        "C:\\WINDOWS\\SYSTEM\\Demo.exe",
        "C:\\Menu\\Demo\\Run Demo.lnk",
        "folder",
        "C:\\Menu\\Demo",
        "C:\\WINDOWS\\SYSTEM\\Demo.ico",
        "C:\\Desktop\\Demo.lnk",
    }));
    EXPECT_EQ(log.files, (Paths{"C:\\WINDOWS\\SYSTEM\\Demo.scr", "C:\\WINDOWS\\SYSTEM\\Demo.exe",
                                "C:\\Menu\\Demo\\Run Demo.lnk", "C:\\WINDOWS\\SYSTEM\\Demo.ico",
                                "C:\\Desktop\\Demo.lnk"}));
    EXPECT_EQ(log.folders, (Paths{"C:\\Menu\\Demo"}));
}

TEST(UninstallLog, ToleratesBareLineFeedsBlankLinesAndATrailingFolderLine) {
    const auto log = ParseUninstallLog("C:\\a.scr\n\r\n\nfolder\nC:\\Group\r\nC:\\b.exe\nfolder\n");
    EXPECT_EQ(log.files, (Paths{"C:\\a.scr", "C:\\b.exe"}));
    EXPECT_EQ(log.folders, (Paths{"C:\\Group"}));
    EXPECT_TRUE(ParseUninstallLog("").files.empty());
}

TEST(UninstallLog, ReportsALogThatCannotBeOpenedOrIsFarTooLarge) {
    ss::test::ScratchFolder folder("log");
    EXPECT_THROW(saver::LoadUninstallLog(folder / "missing.log"), ss::EFOpenError);
    WriteTextFile(folder / "huge.log", std::string(2 << 20, 'x'));
    EXPECT_THROW(saver::LoadUninstallLog(folder / "huge.log"), ss::Exception);
    WriteTextFile(folder / "Demo.log", LogText({"C:\\x.scr"}));
    EXPECT_EQ(saver::LoadUninstallLog(folder / "Demo.log").files, (Paths{"C:\\x.scr"}));
}

// A setup program writes the log in UTF-8 after a byte order mark for a UTF-8 package, and in the ANSI
// code page for one that holds that code page: both come back as the same UTF-8 paths, and a path in any
// alphabet stays as written.
TEST(UninstallLog, ReadsBothEncodingsTheSetupProgramWrites) {
    ss::test::ScratchFolder folder("log-encodings");
    WriteTextFile(folder / "utf8.log",
                  "\xEF\xBB\xBF" + LogText({"C:\\W\\Звёздное небо.scr", "C:\\W\\夜空.dat"}));
    EXPECT_EQ(saver::LoadUninstallLog(folder / "utf8.log").files,
              (Paths{"C:\\W\\Звёздное небо.scr", "C:\\W\\夜空.dat"}));
    // Without the mark the bytes are the code page's; ASCII reads the same in every one.
    WriteTextFile(folder / "ansi.log", LogText({"C:\\W\\Demo.scr"}));
    EXPECT_EQ(saver::LoadUninstallLog(folder / "ansi.log").files, (Paths{"C:\\W\\Demo.scr"}));
    EXPECT_EQ(saver::UninstallLogText("Caf\xE9"), ss::Utf8FromAnsi("Caf\xE9"));
}
