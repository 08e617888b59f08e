// The copy loop: chunks, progress, messages, skipped files, the end of the list, and the log around it.
#include "tests/win/installrun/RunFixture.h"

#include "platform/core/Exception.h"
#include "platform/system/Handles.h"

namespace installrun {
namespace {

TEST_F(InstallRunTest, CopiesFilesByteForByteInChunksWithProgressAndMessages) {
    Package package = PlainPackage();
    package.files = {{"empty.dat", ""}, {"exact.dat", Pattern(16384, 1)}, {"over.dat", Pattern(16385, 2)}};
    Run(package);

    for (const auto& [name, content] : package.files) EXPECT_EQ(FileText(System(name)), content) << name;
    const std::string range = "range " + std::to_string(stream_->Size() - start_);
    // One line per step: each chunk and each file is followed by its pause for messages.
    // clang-format off
    const Lines expected = {"disable", "messages", range,
                            "file " + System("empty.dat"), "messages",
                            "file " + System("exact.dat"), "advance 16384", "messages", "messages",
                            "file " + System("over.dat"), "advance 16384", "messages", "advance 1", "messages",
                            "messages",
                            "file " + System(std::string(kTitle) + ".exe")};
    // clang-format on
    EXPECT_EQ(view_.events, expected);
    // The range counts record headers, names, the end marker and the trailer, which never advance it.
    EXPECT_LT(view_.position, view_.maximum);
    EXPECT_EQ(view_.position, 16384 + 16385);
    // Left just after the end marker, in front of the trailer.
    EXPECT_EQ(stream_->Position(), stream_->Size() - 8);

    // No .scr among the files: the program copy is still attempted and logged.
    EXPECT_EQ(Log(), (Lines{System("empty.dat"), System("exact.dat"), System("over.dat"),
                            System(std::string(kTitle) + ".exe")}));
    EXPECT_FALSE(Exists(System(std::string(kTitle) + ".exe")));
}

TEST_F(InstallRunTest, TargetInUseIsSkippedSilentlyAndTheNextFileInstalledFromItsStart) {
    WriteTextFile(System("busy.scr"), "running");
    ss::UniqueFile held(
        CreateFileA(System("busy.scr").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    // Wine honours share modes within one process too: a second opener is refused.
    const ss::UniqueFile second(
        CreateFileA(System("busy.scr").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_FALSE(second);

    Package package = PlainPackage();
    package.files = {{"busy.scr", Pattern(40000, 3)}, {"next.dat", Pattern(20000, 4)}};
    Run(package);
    held.reset();

    EXPECT_EQ(FileText(System("busy.scr")), "running");
    EXPECT_EQ(FileText(System("next.dat")), package.files[1].second);
    EXPECT_EQ(Advances(), (Lines{"16384", "3616"}));
    EXPECT_EQ(Log(), (Lines{System("next.dat"), System(std::string(kTitle) + ".exe")}));
}

TEST_F(InstallRunTest, ShortDataLeavesTheTargetAsFarAsWrittenAndAListWithoutEndMarkerEnds) {
    // Not a package start-up would accept: the last record promises more data than the file holds, and
    // neither end marker nor trailer follows.
    ss::MemoryStream stream(ss::PackageBytes()
                                .InstallFile("whole.dat", "abc")
                                .String("cut.dat")
                                .Int(50000)
                                .Raw(Pattern(20000, 5))
                                .Data());
    data_ = PlainPackage().header;
    RunOn(stream);

    EXPECT_EQ(FileText(System("whole.dat")), "abc");
    EXPECT_EQ(FileText(System("cut.dat")), Pattern(20000, 5).substr(0, 16384));
    EXPECT_EQ(Advances(), (Lines{"3", "16384"}));
    EXPECT_EQ(Log(), (Lines{System("whole.dat"), System(std::string(kTitle) + ".exe")}));
}

TEST_F(InstallRunTest, NameThatIsNoPlainFileNameEndsTheRunWithoutWritingOutsideSystemDir) {
    ss::MemoryStream stream(ss::PackageBytes().InstallFile("..\\evil.dat", "x").EndMarker().Data());
    data_ = PlainPackage().header;
    try {
        RunOn(stream);
        FAIL() << "no error";
    } catch (const ss::EPackageDamaged& e) {
        EXPECT_STREQ(e.what(),
                     "The setup package is damaged: an install file name contains the character '\\'.");
    }
    EXPECT_FALSE(Exists(root_ / "evil.dat"));
}

TEST_F(InstallRunTest, LogThatCannotBeCreatedRaisesBeforeAnythingIsCopied) {
    const std::string log = System(std::string(kTitle) + ".log");
    std::filesystem::create_directory(log);
    Package package = PlainPackage();
    package.files = {{"first.dat", "abc"}};
    try {
        Run(package);
        FAIL() << "no error";
    } catch (const ss::EInOutError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Cannot create the install log " + log + ": "))
            << e.what();
    }
    EXPECT_EQ(view_.events, (Lines{"disable", "messages"}));
    EXPECT_FALSE(Exists(System("first.dat")));
}

// winmm.dll serves the 1 ms timer period during the run only, from the system directory, and is let go
// when the run raises too.
TEST_F(InstallRunTest, TimerLibraryIsHeldFromTheSystemDirectoryForTheRunOnly) {
    ASSERT_EQ(GetModuleHandleA("winmm.dll"), nullptr) << "loaded by something else: nothing to observe";
    std::string loadedFrom;
    view_.onMessages = [&] {
        char path[MAX_PATH] = {};
        if (const HMODULE winmm = GetModuleHandleA("winmm.dll")) GetModuleFileNameA(winmm, path, MAX_PATH);
        loadedFrom = path;
    };
    Package package = PlainPackage();
    package.files = {{"first.dat", "abc"}};
    Run(package);
    EXPECT_STRCASEEQ(loadedFrom.c_str(), (ss::GetSystemDir() + "\\winmm.dll").c_str());
    EXPECT_EQ(GetModuleHandleA("winmm.dll"), nullptr);

    const std::string log = System(std::string(kTitle) + ".log");
    std::filesystem::remove(log);
    std::filesystem::create_directory(log);
    EXPECT_THROW(Run(package), ss::EInOutError);
    EXPECT_EQ(GetModuleHandleA("winmm.dll"), nullptr);
}

} // namespace
} // namespace installrun
