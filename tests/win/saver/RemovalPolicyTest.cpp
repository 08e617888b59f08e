#include <gtest/gtest.h>

#include "examples/saver/RemovalPolicy.h"

using saver::RemovalPolicy;

TEST(RemovalPolicy, AllowsOnlyPlainPathsBelowTheGivenFolders) {
    const RemovalPolicy policy(
        {"C:\\WINDOWS\\SYSTEM32", "C:\\Users\\me\\Start Menu\\Programs", "C:\\Users\\me\\Desktop\\"});
    const struct {
        std::string path;
        bool allowed;
    } cases[] = {
        {"C:\\WINDOWS\\SYSTEM32\\Demo.scr", true},
        {"c:\\windows\\system32\\demo.scr", true},
        {"C:\\Users\\me\\Start Menu\\Programs\\Demo\\Run Demo.lnk", true},
        {"C:\\Users\\me\\Start Menu\\Programs\\Demo", true},
        {"C:\\Users\\me\\Desktop\\Demo.lnk", true},
        // The folders themselves and their look-alikes.
        {"C:\\WINDOWS\\SYSTEM32", false},
        {"C:\\WINDOWS\\SYSTEM32\\", false},
        {"C:\\WINDOWS\\SYSTEM32x\\evil.dll", false},
        {"C:\\Users\\me\\Desktop", false},
        // Ways out of a folder, or to a name Windows would read differently.
        {"C:\\WINDOWS\\SYSTEM32\\..\\win.ini", false},
        {"C:\\WINDOWS\\SYSTEM32\\sub\\..\\..\\win.ini", false},
        {"C:\\WINDOWS\\SYSTEM32\\.\\Demo.scr", false},
        {"C:\\WINDOWS\\SYSTEM32\\...\\Demo.scr", false},
        {"C:\\WINDOWS\\SYSTEM32\\Demo.scr.", false},
        {"C:\\WINDOWS\\SYSTEM32\\Demo.scr ", false},
        {"C:\\WINDOWS\\SYSTEM32\\\\Demo.scr", false},
        {"C:\\WINDOWS\\SYSTEM32/Demo.scr", false},
        {"C:\\WINDOWS\\SYSTEM32\\Demo.scr:stream", false},
        {"C:\\WINDOWS\\SYSTEM32\\*.scr", false},
        {"C:\\WINDOWS\\SYSTEM32\\De\tmo.scr", false},
        {"\\\\?\\C:\\WINDOWS\\SYSTEM32\\Demo.scr", false},
        // Not absolute, or elsewhere.
        {"WINDOWS\\SYSTEM32\\Demo.scr", false},
        {"\\WINDOWS\\SYSTEM32\\Demo.scr", false},
        {"C:WINDOWS\\SYSTEM32\\Demo.scr", false},
        {"D:\\WINDOWS\\SYSTEM32\\Demo.scr", false},
        {"C:\\Users\\me\\Documents\\thesis.doc", false},
        {"", false},
        {"C:\\WINDOWS\\SYSTEM32\\" + std::string(250, 'a'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(policy.Allows(c.path), c.allowed) << c.path;
}

TEST(RemovalPolicy, AFolderTheSystemCouldNotGiveOrADriveRootAllowsNothing) {
    // An empty folder and the two drive roots, with and without a backslash, allow nothing, even
    // for paths directly below them.
    const RemovalPolicy policy({"", "C:\\", "D:"});
    EXPECT_FALSE(policy.Allows("C:\\WINDOWS\\win.ini"));
    EXPECT_FALSE(policy.Allows("D:\\data.txt"));
}

TEST(RemovalPolicy, AcceptsANetworkFolder) {
    const RemovalPolicy policy({"\\\\server\\profiles\\me\\Desktop"});
    EXPECT_TRUE(policy.Allows("\\\\server\\profiles\\me\\Desktop\\Demo.lnk"));
    // Under a network folder ".." still counts as a way out.
    EXPECT_FALSE(policy.Allows("\\\\server\\profiles\\me\\Desktop\\..\\ntuser.dat"));
}
