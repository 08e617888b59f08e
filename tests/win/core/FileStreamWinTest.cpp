/*
 * Tests the Windows file stream. While a CreateExclusive stream is open, even a shared read of the
 * same file fails with EFOpenError; once its scope ends, the file opens and reads back.
 * ReadWholeFile returns the exact bytes, raises EFOpenError for a missing file and EReadError for
 * a file past 4 GiB.
 */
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
        // The writer is still open inside this scope.
        EXPECT_THROW(FileStream(path, FileMode::OpenReadShareAll), EFOpenError);
    }
    FileStream reader(path, FileMode::OpenReadShareAll);
    EXPECT_EQ(reader.Size(), 3);
    char buf[3];
    reader.ReadBuffer(buf, 3);
    EXPECT_EQ(std::string(buf, 3), "abc");
}

TEST(FileStreamWin, ReadWholeFileReadsAllOrRaises) {
    const test::ScratchFolder folder("wholefile");
    const std::string path = folder / "licence.txt";
    {
        FileStream file(path, FileMode::CreateExclusive);
        file.WriteBuffer("first\r\nsecond", 13);
    }
    EXPECT_EQ(ReadWholeFile(path), "first\r\nsecond");
    DeleteFileA(path.c_str());
    EXPECT_THROW(ReadWholeFile(path), EFOpenError);

    // Larger than one read can move (and than a 32-bit size_t can hold): refused, not cut short.
    {
        FileStream file(path, FileMode::CreateExclusive);
        file.Seek(int64_t{1} << 32, SeekOrigin::Begin); // a hole: nothing is written before the end
        // The write lands after the 2^32-byte hole, so the file ends up 4 GiB plus 8 bytes long.
        file.WriteBuffer("four GiB", 8);
    }
    EXPECT_THROW(ReadWholeFile(path), EReadError);
    DeleteFileA(path.c_str());
}
