#include <windows.h>

#include <gtest/gtest.h>

#include "platform/core/Exception.h"
#include "platform/core/Stream.h"
#include "tests/support/ScratchFolder.h"

using namespace ss;

TEST(FileStreamWin, ExclusiveTargetCannotBeOpenedTwice) {
    const test::ScratchFolder folder("filestream");
    const std::string path = folder / "target.bin";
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
}
