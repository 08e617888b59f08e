#include <gtest/gtest.h>

#include "examples/saver/UninstallLog.h"
#include "platform/core/Exception.h"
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
