/*
 * Creates links with ss::CreateLink, ss::CreateLinkWithIcon and ss::CreateUrlLink in a scratch
 * folder, then reads each .lnk back with ReadShellLink and compares its fields. The fixture sets
 * up the same conditions as the setup program: a COM apartment on the test thread, and a DLL
 * search path limited to the system directory. The tests cover how the working directory is
 * derived from the target, where the icon comes from, the defaults a URL link keeps, and a link
 * whose folder does not exist, which writes nothing and still reports success.
 */
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include "globe/UnitGlobe.h"
#include "platform/system/ComApartment.h"
#include "platform/system/DllSearch.h"
#include "platform/system/Handles.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ShellLinkReader.h"

using ss::ComPtr;
using ss::test::ScratchFolder;
using ss::test::ShellLinkFields;
using ss::test::WriteTextFile;

namespace {

// Uses EXPECT rather than ASSERT because it returns a value. An unreadable link yields empty
// fields, so the checks that follow fail instead of crashing.
ShellLinkFields ReadLink(const std::string& linkFile) {
    const auto read = ss::test::ReadShellLink(linkFile);
    EXPECT_TRUE(read) << linkFile;
    return read.value_or(ShellLinkFields{});
}

// What the shell-link object itself makes of a target; a URL is not a file path to it.
std::string ShellsOwnPath(const std::string& target) {
    ComPtr<IShellLinkA> link;
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)), S_OK);
    link->SetPath(target.c_str());
    char path[MAX_PATH] = {};
    link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH);
    return path;
}

// As in the setup program: an apartment on this thread, and DLLs only from the system directory.
class ShellLinks : public testing::Test {
protected:
    // This runs after apartment_ and folder_ have been constructed, so both already exist before
    // the DLL search is restricted.
    void SetUp() override { ss::RestrictDllSearchToSystemDirectory(); }

    ss::ComApartment apartment_;
    ScratchFolder folder_{"links"};
};

TEST_F(ShellLinks, ProgramLinkHoldsTargetFolderArgumentsDescriptionAndIcon) {
    const std::string target = folder_ / "My Saver.scr";
    WriteTextFile(folder_ / "My Saver.scr");
    EXPECT_TRUE(ss::CreateLink(target, "/c", folder_ / "Configure.lnk", "Configure My Saver", 2));

    const ShellLinkFields link = ReadLink(folder_ / "Configure.lnk");
    EXPECT_EQ(link.path, target);
    EXPECT_EQ(link.arguments, "/c");
    // The working directory is the target's folder with its trailing backslash kept, e.g.
    // "<folder>\My Saver.scr" gives "<folder>\".
    EXPECT_EQ(link.workingDirectory, folder_.Path() + "\\");
    EXPECT_EQ(link.description, "Configure My Saver");
    // Without an explicit icon, the target itself is the icon file, and the given index (2) is
    // kept.
    EXPECT_EQ(link.iconFile, target);
    EXPECT_EQ(link.iconIndex, 2);
}

TEST_F(ShellLinks, LinkWithIconUsesTheFirstIconOfTheIconFile) {
    const std::string target = folder_ / "My Saver.scr";
    const std::string icon = folder_ / "My Saver.ico";
    WriteTextFile(folder_ / "My Saver.scr");
    WriteTextFile(folder_ / "My Saver.ico");
    EXPECT_TRUE(ss::CreateLinkWithIcon(target, "/s", folder_ / "Run.lnk", "Run My Saver", icon));

    const ShellLinkFields link = ReadLink(folder_ / "Run.lnk");
    EXPECT_EQ(link.path, target);
    EXPECT_EQ(link.arguments, "/s");
    EXPECT_EQ(link.workingDirectory, folder_.Path() + "\\");
    EXPECT_EQ(link.description, "Run My Saver");
    EXPECT_EQ(link.iconFile, icon);
    // CreateLinkWithIcon takes no index and always stores 0.
    EXPECT_EQ(link.iconIndex, 0);
}

TEST_F(ShellLinks, EmptyArgumentsStillGiveTheTargetFolder) {
    const std::string target = folder_ / "readme.txt";
    WriteTextFile(folder_ / "readme.txt");
    EXPECT_TRUE(ss::CreateLink(target, "", folder_ / "Readme.lnk", "Readme", 0));

    const ShellLinkFields link = ReadLink(folder_ / "Readme.lnk");
    EXPECT_EQ(link.arguments, "");
    EXPECT_EQ(link.workingDirectory, folder_.Path() + "\\");
}

// The target is cut after its last backslash or colon: "notepad.exe" has neither and gives "",
// while "C:notepad.exe" gives "C:".
TEST_F(ShellLinks, WorkingDirectoryEndsAtTheLastBackslashOrColon) {
    EXPECT_TRUE(ss::CreateLink("notepad.exe", "", folder_ / "Bare.lnk", "Bare", 0));
    EXPECT_EQ(ReadLink(folder_ / "Bare.lnk").workingDirectory, "");

    EXPECT_TRUE(ss::CreateLink("C:notepad.exe", "", folder_ / "Drive.lnk", "Drive", 0));
    EXPECT_EQ(ReadLink(folder_ / "Drive.lnk").workingDirectory, "C:");
}

TEST_F(ShellLinks, UrlLinkLeavesFolderArgumentsAndIconAtTheirDefaults) {
    const std::string url = "http://www.example.com/saver";
    EXPECT_TRUE(ss::CreateUrlLink(url, folder_ / "Home Page.lnk", "Home page"));

    const ShellLinkFields link = ReadLink(folder_ / "Home Page.lnk");
    EXPECT_EQ(link.path, ShellsOwnPath(url));
    EXPECT_EQ(link.description, "Home page");
    EXPECT_EQ(link.arguments, "");
    EXPECT_EQ(link.workingDirectory, "");
    EXPECT_EQ(link.iconFile, "");
    EXPECT_EQ(link.iconIndex, 0);
}

TEST_F(ShellLinks, LinkInAMissingFolderWritesNothingAndSucceeds) {
    const std::string target = folder_ / "My Saver.scr";
    WriteTextFile(folder_ / "My Saver.scr");
    const std::string missing = folder_ / "No Such Group";

    EXPECT_TRUE(ss::CreateLink(target, "", missing + "\\Run.lnk", "Run", 0));
    EXPECT_TRUE(ss::CreateLinkWithIcon(target, "", missing + "\\Icon.lnk", "Icon", target));
    EXPECT_TRUE(ss::CreateUrlLink("http://www.example.com/", missing + "\\Home.lnk", "Home"));
    // Not only is no link written, the missing folder is not created either.
    EXPECT_FALSE(ss::FileFound(missing));
}

} // namespace
