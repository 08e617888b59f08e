// The installation run end to end: the real Install.exe with a package appended, driven from the start
// question to Finish as a user would; afterwards the files, the program copy, the shortcuts, the Explorer
// window, the uninstall entry and the install log as Windows shows them.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "globe/UnitGlobe.h"
#include "platform/system/ComApartment.h"
#include "platform/system/Handles.h"
#include "tests/driver/WindowQuery.h"
#include "tests/support/Files.h"
#include "tests/support/Registry.h"
#include "tests/support/SetupRun.h"
#include "tests/support/ShellLinkReader.h"
#include "tests/support/WindowText.h"
#include "tests/support/WizardRun.h"

using namespace ss;
using namespace ss::test;

namespace {

using Lines = std::vector<std::string>;

Lines LogLines(const std::string& path) {
    const std::string text = FileText(path);
    Lines lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// One setup program per test, a temporary folder of its own for its documents, and whatever an
// installation of `title` leaves in the shared system folders removed before and after.
class InstallE2E : public testing::Test {
protected:
    explicit InstallE2E(std::string title) : title_(std::move(title)) {}

    void SetUp() override {
        system_ = GetSystemDir();
        group_ = GetProgramsDir() + "\\" + title_;
        desktopLink_ = GetDesktopDir() + "\\" + title_ + ".lnk";
        CleanUp();
    }
    void TearDown() override { CleanUp(); }

    void CleanUp() {
        std::error_code ignored;
        for (const char* extension : {".scr", ".exe", ".dat", ".ico", ".log"})
            std::filesystem::remove_all(System(title_ + extension), ignored);
        std::filesystem::remove(System("readme.txt"), ignored);
        std::filesystem::remove_all(group_, ignored);
        std::filesystem::remove(desktopLink_, ignored);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKey().c_str());
    }

    std::string System(const std::string& name) const { return system_ + "\\" + name; }
    std::string Group(const std::string& name) const { return group_ + "\\" + name; }
    std::string UninstallKey() const {
        return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + title_;
    }

    PackageDescription Description() const {
        PackageDescription d;
        d.header.Title = title_;
        d.header.DesktopLinkName = title_;
        d.files = {{title_ + ".scr", PackageContent::Bytes(Pattern(40000, 1))},
                   {title_ + ".dat", PackageContent::Bytes(Pattern(16385, 2))}};
        return d;
    }

    // Starts a setup program of this description, in place of the one before.
    void Start(const PackageDescription& description) {
        run_.reset();
        run_.emplace("installrun", e2e::WithPackage(description));
        run_->Start();
    }
    std::string Temp() const { return run_->Temp(); }
    drive::Driver& Driver() { return run_->Driver(); }

    ComApartment apartment_;
    std::string title_, system_, group_, desktopLink_;
    std::optional<e2e::SetupRun> run_;
};

class FullInstall : public InstallE2E {
protected:
    FullInstall() : InstallE2E("E2E Full Saver") {}
};

TEST_F(FullInstall, FromTheStartQuestionToFinishWithEverySwitchOn) {
    PackageDescription d = Description();
    TInstallData& h = d.header;
    h.Url = "www.example.com";
    h.LicenseFile = "license.txt";
    h.BeforeFile = "before.txt";
    h.AfterFile = "after.txt";
    h.IconFile = "saver.ico";
    h.ShowBackground = h.CreateStartMenuGroup = h.CreateWebLink = h.CreateRunLink = h.CreateConfigureLink = 1;
    h.CreateUninstallLink = h.CreateReadme = h.CreateDesktopIcon = 1;
    h.BackgroundStartColor = 0x00800000;
    d.documents = {{Document::License, PackageContent::Bytes("Licence\r\n")},
                   {Document::Before, PackageContent::Bytes("Before\r\n")},
                   {Document::After, PackageContent::Bytes("After\r\n")},
                   {Document::Icon, PackageContent::Bytes(Pattern(766, 3))}};
    Start(d);
    e2e::GoToReadyPage(Driver(), h);
    e2e::Install(Driver(), h, std::chrono::seconds(60));
    // The group opened in an Explorer window, which the user closes again.
    const std::vector<HWND> explorer = Driver().WaitForOtherWindows(title_);
    EXPECT_EQ(explorer.size(), 1u);
    for (HWND window : explorer) {
        EXPECT_EQ(ClassName(window), "ExplorerWClass");
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(e2e::Finish(Driver(), h, false), 0u);

    const std::string scr = System(title_ + ".scr"), exe = System(title_ + ".exe"),
                      dat = System(title_ + ".dat"), icon = System(title_ + ".ico"),
                      readme = System("readme.txt");
    EXPECT_EQ(FileText(scr), Pattern(40000, 1));
    EXPECT_EQ(FileText(dat), Pattern(16385, 2));
    EXPECT_EQ(FileText(exe), Pattern(40000, 1));
    EXPECT_EQ(FileText(readme), "After\r\n");
    EXPECT_EQ(FileText(icon), Pattern(766, 3));
    EXPECT_EQ(LogLines(System(title_ + ".log")),
              (Lines{scr, dat, exe, Group(title_ + " on the Web.lnk"), Group("Run " + title_ + ".lnk"),
                     Group("Configure " + title_ + ".lnk"), Group("Uninstall " + title_ + ".lnk"), readme,
                     Group("Uninstall Readme.lnk"), "folder", group_, icon, desktopLink_}));

    const std::vector<std::pair<std::string, ShortcutFields>> links = {
        {Group("Run " + title_ + ".lnk"), {scr, "/s", "Run Screensaver", scr, 0}},
        {Group("Configure " + title_ + ".lnk"), {exe, "/C", "Configure Screensaver", exe, 2}},
        {Group("Uninstall " + title_ + ".lnk"), {exe, "/U", "Uninstall Screensaver", exe, 1}},
        {Group("Uninstall Readme.lnk"), {readme, "", "Readme", readme, 0}},
        {desktopLink_, {exe, "/S", "Run Screensaver", icon, 0}},
    };
    for (const auto& [file, fields] : links) EXPECT_EQ(ReadShortcut(file), fields) << file;
    const std::optional<ShortcutFields> web = ReadShortcut(Group(title_ + " on the Web.lnk"));
    EXPECT_EQ(web.value_or(ShortcutFields{}).description, "on the web");

    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, UninstallKey(), "DisplayName"), title_);
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, UninstallKey(), "UninstallString"), "\"" + scr + "\" u");
    // Start-up removed its documents again.
    EXPECT_TRUE(std::filesystem::is_empty(Temp()));
}

class BusyInstall : public InstallE2E {
protected:
    BusyInstall() : InstallE2E("E2E Busy Saver") {}
};

// A second installation while the screensaver of the first is running (held open without sharing):
// the .scr is skipped without a word, the rest replaced, and Finish still writes the uninstall entry.
TEST_F(BusyInstall, SecondInstallSkipsTheRunningScreensaverAndReplacesTheRest) {
    PackageDescription first = Description();
    Start(first);
    e2e::GoToReadyPage(Driver(), first.header);
    e2e::Install(Driver(), first.header, std::chrono::seconds(60));
    ASSERT_EQ(e2e::Finish(Driver(), first.header, false), 0u);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, UninstallKey().c_str());

    const std::string scr = System(title_ + ".scr");
    UniqueFile running(CreateFileA(scr.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(running);
    PackageDescription second = Description();
    second.files = {{title_ + ".scr", PackageContent::Bytes("new screensaver")},
                    {title_ + ".dat", PackageContent::Bytes("new data")}};
    Start(second);
    e2e::GoToReadyPage(Driver(), second.header);
    e2e::Install(Driver(), second.header, std::chrono::seconds(60));
    EXPECT_EQ(e2e::Finish(Driver(), second.header, false), 0u);
    running.reset();

    EXPECT_EQ(FileText(scr), Pattern(40000, 1));
    EXPECT_EQ(FileText(System(title_ + ".dat")), "new data");
    EXPECT_EQ(LogLines(System(title_ + ".log")), (Lines{System(title_ + ".dat"), System(title_ + ".exe")}));
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, UninstallKey(), "DisplayName"), title_);
}

class NoLogInstall : public InstallE2E {
protected:
    NoLogInstall() : InstallE2E("E2E Nolog Saver") {}
};

// The log cannot be created: the error box of the application, nothing copied, the wizard left on its
// page with every button disabled, and only the close box still ends it.
TEST_F(NoLogInstall, LogThatCannotBeCreatedStopsTheRunWithTheButtonsDisabled) {
    const std::string log = System(title_ + ".log");
    std::filesystem::create_directory(log);
    const PackageDescription d = Description();
    Start(d);
    e2e::GoToReadyPage(Driver(), d.header);
    Driver().ClickButton("&Install");

    Driver().WaitForWindow("Setup");
    Driver().WaitForText("Cannot create the install log " + log + ":", drive::Match::Substring);
    Driver().ClickButton("OK");
    const HWND wizard = Driver().WaitForWindow("Setup - " + title_);
    Driver().WaitForText("&Install");
    for (const drive::Control& control : drive::ChildControls(wizard)) {
        for (const char* button : {"< &Back", "&Install", "&Cancel"})
            if (control.text == button) {
                EXPECT_FALSE(control.enabled) << button;
            }
    }
    Driver().CloseWindow();
    EXPECT_EQ(Driver().WaitForExit(), 0u);
    EXPECT_FALSE(Exists(System(title_ + ".scr")));
    EXPECT_FALSE(Exists(System(title_ + ".exe")));
}

} // namespace
