#include <windows.h>

#include <gtest/gtest.h>

#include "platform/core/Exception.h"
#include "platform/core/Stream.h"

using namespace ss;

TEST(FileStreamWin, ExclusiveTargetCannotBeOpenedTwice) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "ss_filestream_test.bin";
    {
        FileStream target(path, FileMode::CreateExclusive);
        target.WriteBuffer("abc", 3);
        EXPECT_THROW(FileStream(path, FileMode::OpenReadShareAll), EFOpenError);
    }
    FileStream reader(path, FileMode::OpenReadShareAll);
    EXPECT_EQ(reader.Size(), 3);
    char buf[3];
    reader.ReadBuffer(buf, 3);
    EXPECT_EQ(std::string(buf, 3), "abc");
    DeleteFileA(path.c_str());
}
