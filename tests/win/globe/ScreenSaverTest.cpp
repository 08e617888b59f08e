#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "globe/UnitGlobe.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/Files.h"
#include "tests/support/RundllStandIn.h"
#include "tests/support/ScratchFolder.h"

using namespace ss::test;

namespace {

class InstallScreenSaver : public testing::Test {
protected:
    void SetUp() override { SetEnvironmentVariableA("SS_RUNDLL_RECORD", rundll_.Record().c_str()); }
    void TearDown() override { SetEnvironmentVariableA("SS_RUNDLL_RECORD", nullptr); }

    // The hand-over does not wait; the recorder is waited for here, for at most half a minute.
    RundllStandIn::Launch Recorded() const {
        // A missing record becomes an empty Launch, so the expectations below fail with a message
        // instead of the test throwing.
        return rundll_.Recorded(30000).value_or(RundllStandIn::Launch{});
    }

    // folder_ must be declared before rundll_, because rundll_ is built from a path inside folder_
    // and members are constructed in declaration order.
    ScratchFolder folder_{"screensaver"};
    RundllStandIn rundll_{WindowsPathOf(SS_RUNDLL_RECORDER), folder_ / "launch.txt"};
};

TEST_F(InstallScreenSaver, PathWithBlanksIsHandedOverInItsShortForm) {
    std::filesystem::create_directory(folder_ / "Long Folder Name");
    const std::string saver = folder_ / "Long Folder Name\\My Long Saver.scr";
    WriteTextFile(saver);
    char shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameA(saver.c_str(), shortPath, MAX_PATH), 0u);
    // This precondition makes sure the short form really differs: a short path that still held a
    // blank would prove nothing.
    ASSERT_EQ(std::string(shortPath).find(' '), std::string::npos) << shortPath;

    ss::InstallScreenSaver(saver, ss::GetSystemDir());

    const RundllStandIn::Launch launch = Recorded();
    EXPECT_EQ(_stricmp(launch.program.c_str(), rundll_.SystemCopy().c_str()), 0) << launch.program;
    EXPECT_EQ(launch.arguments, std::string("desk.cpl,InstallScreenSaver ") + shortPath);
    EXPECT_EQ(launch.show, SW_HIDE);
}

TEST_F(InstallScreenSaver, PathWithoutShortFormIsPassedAsGiven) {
    // The file does not exist, so no short form can be obtained and the path is expected verbatim,
    // blanks included.
    const std::string missing = folder_ / "Not There\\Gone Saver.scr";
    ss::InstallScreenSaver(missing, ss::GetSystemDir());

    const RundllStandIn::Launch launch = Recorded();
    EXPECT_EQ(_stricmp(launch.program.c_str(), rundll_.SystemCopy().c_str()), 0) << launch.program;
    EXPECT_EQ(launch.arguments, "desk.cpl,InstallScreenSaver " + missing);
}

} // namespace
