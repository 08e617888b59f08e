// After the copy: the program copy, the Start menu group, the readme, the desktop shortcut, the log lines
// in their order, and the shortcuts as the shell reads them back.
#include "tests/win/installrun/RunFixture.h"

#include "install/run/NormalizeUrl.h"

namespace installrun {
namespace {

// A std::string copy of kTitle, used as the stem of the program, icon and shortcut names below, so
// kT + ".scr" builds a file name.
const std::string kT = kTitle;

// Every switch on, the readme from the before document, a desktop icon.
Package FullPackage() {
    Package package = PlainPackage();
    ss::TInstallData& h = package.header;
    h.Url = "www.example.com";
    h.BeforeFile = "before.txt";
    h.AfterFile = "after.txt";
    h.IconFile = "saver.ico";
    // The chained assignment sets all five link switches to 1; the second test shows they only
    // take effect while CreateStartMenuGroup is set.
    h.CreateStartMenuGroup = h.CreateWebLink = h.CreateRunLink = h.CreateConfigureLink =
        h.CreateUninstallLink = 1;
    // ReadmeFromBefore makes readme.txt a copy of the Before document, and with IconFile set the
    // desktop shortcut takes its icon from the copied .ico.
    h.CreateReadme = h.ReadmeFromBefore = h.CreateDesktopIcon = 1;
    package.documents = {{ss::Document::Before, "Read me before\r\n"},
                         {ss::Document::After, "Read me after\r\n"},
                         {ss::Document::Icon, Pattern(766, 9)}};
    package.files = {{kT + ".scr", Pattern(30000, 7)}, {"data.bin", Pattern(100, 8)}};
    return package;
}

TEST_F(InstallRunTest, EveryLinkSwitchOnMakesTheGroupTheReadmeAndTheDesktopShortcutInLogOrder) {
    const Package package = FullPackage();
    Run(package);

    const std::string scr = System(kT + ".scr"), exe = System(kT + ".exe"), readme = System("readme.txt"),
                      icon = System(kT + ".ico");
    // Log holds every path in the order the run made it: the package files, the .exe copy, the
    // group's links, readme.txt and its link, then "folder" and the group path, then the icon copy
    // and the desktop link.
    EXPECT_EQ(Log(),
              (Lines{scr, System("data.bin"), exe, Group(kT + " on the Web.lnk"), Group("Run " + kT + ".lnk"),
                     Group("Configure " + kT + ".lnk"), Group("Uninstall " + kT + ".lnk"), readme,
                     Group("Readme.lnk"), "folder", group_, icon, desktopLink_}));

    // The .exe is a copy of the first package file, the .scr, so its text equals files[0].second.
    EXPECT_EQ(FileText(exe), package.files[0].second);
    EXPECT_EQ(FileText(readme), "Read me before\r\n");
    EXPECT_EQ(FileText(icon), package.documents.at(ss::Document::Icon));
    // With ReadmeFromBefore the readme link is "Readme.lnk"; "Uninstall Readme.lnk" is the link
    // name for a readme made from the After document.
    EXPECT_FALSE(Exists(Group("Uninstall Readme.lnk")));
    EXPECT_EQ(shell_.opened, Lines{group_});
    EXPECT_EQ(shell_.urls, Lines{"http:\\\\www.example.com"});

    // The fields are target, arguments, description, icon file and icon index: the group's Run
    // link starts the .scr with "/s", while the desktop link starts the .exe with "/S" and shows
    // the copied .ico.
    const std::vector<std::pair<std::string, ShortcutFields>> links = {
        {Group("Run " + kT + ".lnk"), {scr, "/s", "Run Screensaver", scr, 0}},
        {Group("Configure " + kT + ".lnk"), {exe, "/C", "Configure Screensaver", exe, 2}},
        {Group("Uninstall " + kT + ".lnk"), {exe, "/U", "Uninstall Screensaver", exe, 1}},
        {Group("Readme.lnk"), {readme, "", "Readme", readme, 0}},
        {desktopLink_, {exe, "/S", "Run Screensaver", icon, 0}},
    };
    for (const auto& [file, fields] : links) EXPECT_EQ(ReadShortcut(file), fields) << file;
    const std::optional<ShortcutFields> web = ReadShortcut(Group(kT + " on the Web.lnk"));
    // Only the web link's description is checked; value_or turns a missing shortcut into an empty
    // ShortcutFields, so the failure shows as a mismatch instead of a thrown exception.
    EXPECT_EQ(web.value_or(ShortcutFields{}).description, "on the web");
}

TEST_F(InstallRunTest, WithoutStartMenuGroupNoLinkSwitchCountsButTheDesktopShortcutIsMade) {
    Package package = FullPackage();
    package.header.CreateStartMenuGroup = 0;
    package.header.IconFile.clear();
    package.documents.erase(ss::Document::Icon);
    Run(package);

    const std::string exe = System(kT + ".exe");
    EXPECT_EQ(Log(), (Lines{System(kT + ".scr"), System("data.bin"), exe, desktopLink_}));
    EXPECT_FALSE(Exists(group_));
    // CreateReadme is still 1, yet no readme is written once the group is off.
    EXPECT_FALSE(Exists(System("readme.txt")));
    EXPECT_TRUE(shell_.opened.empty());
    EXPECT_TRUE(shell_.urls.empty());
    // Without an icon document: index 0 of the program copy.
    EXPECT_EQ(ReadShortcut(desktopLink_), (ShortcutFields{exe, "/S", "Run Screensaver", exe, 0}));
}

TEST_F(InstallRunTest, ShortcutWriterThatRaisesEndsTheRunAtThatShortcut) {
    // The fake shell is set to fail on the Configure shortcut; the log stops at the Run link, so
    // the failing link is never logged and nothing after it runs.
    shell_.failingLink = "Configure ";
    EXPECT_THROW(Run(FullPackage()), ss::Exception);

    EXPECT_EQ(Log(), (Lines{System(kT + ".scr"), System("data.bin"), System(kT + ".exe"),
                            Group(kT + " on the Web.lnk"), Group("Run " + kT + ".lnk")}));
    EXPECT_FALSE(Exists(System("readme.txt")));
    EXPECT_TRUE(shell_.opened.empty());
    EXPECT_FALSE(Exists(desktopLink_));
}

TEST_F(InstallRunTest, ReadmeComesOnlyFromTheChosenDocument) {
    struct Case {
        bool fromBefore, before, after;
        const char* link; // nullptr: no readme
        const char* content;
    };
    // A readme is made only when the chosen document exists: from Before with only After gives
    // none, from After with only Before gives none, and with both the chosen one is copied.
    const Case cases[] = {
        {true, false, true, nullptr, nullptr},
        {false, true, false, nullptr, nullptr},
        {true, true, true, "Readme.lnk", "before"},
        {false, true, true, "Uninstall Readme.lnk", "after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from before " << c.fromBefore << ", before " << c.before << ", after " << c.after);
        // All cases share one fixture, so the last case's group and readme are removed first;
        // otherwise the Exists check at the end would see leftovers.
        std::filesystem::remove_all(group_);
        std::filesystem::remove(System("readme.txt"));
        Package package = PlainPackage();
        package.header.CreateStartMenuGroup = package.header.CreateReadme = 1;
        package.header.ReadmeFromBefore = c.fromBefore;
        if (c.before) {
            package.header.BeforeFile = "before.txt";
            package.documents[ss::Document::Before] = "before";
        }
        if (c.after) {
            package.header.AfterFile = "after.txt";
            package.documents[ss::Document::After] = "after";
        }
        package.files = {{kT + ".scr", "MZ"}};
        Run(package);

        const Lines head = {System(kT + ".scr"), System(kT + ".exe")};
        Lines expected = head;
        if (c.link) expected.insert(expected.end(), {System("readme.txt"), Group(c.link)});
        // The readme and its link always come before the "folder" entry and the group path.
        expected.insert(expected.end(), {"folder", group_});
        EXPECT_EQ(Log(), expected);
        EXPECT_EQ(Exists(System("readme.txt")), c.link != nullptr);
        if (!c.link) continue;
        EXPECT_EQ(FileText(System("readme.txt")), c.content);
        EXPECT_EQ(ReadShortcut(Group(c.link)),
                  (ShortcutFields{System("readme.txt"), "", "Readme", System("readme.txt"), 0}));
    }
}

TEST_F(InstallRunTest, SecondRunReplacesFilesCopiesAndLogAndWritesTheShortcutsAgain) {
    Package first = FullPackage();
    first.header.Url = "hTTp://Example.com/";
    Run(first);
    const Lines firstLog = Log();
    // These two shortcuts are removed so that finding them again after the second run shows they
    // are rewritten.
    std::filesystem::remove(Group("Run " + kT + ".lnk"));
    std::filesystem::remove(desktopLink_);

    Package second = first;
    second.files = {{kT + ".scr", "MZ 2"}, {"data.bin", "d2"}};
    second.documents[ss::Document::Before] = "before 2";
    second.documents[ss::Document::Icon] = "icon 2";
    // The second run overwrites the first run's copies, so each is first waited on until it is no
    // longer in use.
    for (const std::string& earlier : {kT + ".scr", kT + ".exe", std::string("readme.txt"), kT + ".ico"})
        WaitUntilUnused(System(earlier));
    Run(second);

    // The same entries as after the first run show the log is rewritten, not appended to.
    EXPECT_EQ(Log(), firstLog);
    EXPECT_EQ(FileText(System(kT + ".scr")), "MZ 2");
    EXPECT_EQ(FileText(System("data.bin")), "d2");
    EXPECT_EQ(FileText(System(kT + ".exe")), "MZ 2");
    EXPECT_EQ(FileText(System("readme.txt")), "before 2");
    EXPECT_EQ(FileText(System(kT + ".ico")), "icon 2");
    EXPECT_TRUE(Exists(Group("Run " + kT + ".lnk")));
    EXPECT_TRUE(Exists(desktopLink_));
    EXPECT_EQ(shell_.urls, Lines{"hTTp://Example.com/"});
}

TEST(NormalizeUrl, KeepsAnAddressThatMentionsHttpInAnyCaseAndPrefixesAnyOther) {
    const std::pair<std::string, std::string> cases[] = {
        {"hTTp://Example.com/", "hTTp://Example.com/"},
        {"HTTPS://EXAMPLE.COM", "HTTPS://EXAMPLE.COM"},
        {"ftp://example.com/http/", "ftp://example.com/http/"},
        {"www.example.com", "http:\\\\www.example.com"},
        {"ftp://example.com", "http:\\\\ftp://example.com"},
        {"ht tp", "http:\\\\ht tp"},
        {"", "http:\\\\"},
    };
    for (const auto& [address, expected] : cases) EXPECT_EQ(ss::NormalizeUrl(address), expected) << address;
}

} // namespace
} // namespace installrun
