// The wizard on the real setup program, driven through its windows as a user would: every page from the
// start question to Finish, the exit question on the licence page and elsewhere, the frame's close box,
// and the finish actions with the default-screensaver box ticked and not.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/driver/Driver.h"
#include "tests/driver/Script.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/Files.h"
#include "tests/support/Registry.h"
#include "tests/support/RundllStandIn.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SetupProgram.h"

using namespace ss;
using namespace ss::e2e;
using namespace ss::test;

namespace {

constexpr const char* kProgramName = "setup-wizard.exe";
const std::string kTitle = "Wizard Saver";
const std::string kWizard = "Setup - " + kTitle;
const std::string kEntry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kTitle;

PackageDescription Package(bool documents) {
    PackageDescription package;
    package.header.Title = kTitle;
    if (documents) {
        package.header.LicenseFile = "License.txt";
        package.header.BeforeFile = "Before.txt";
        package.header.AfterFile = "After.txt";
        package.documents = {{Document::License, PackageContent::Bytes("Licence\r\nUse it kindly.\r\n")},
                             {Document::Before, PackageContent::Bytes("Read this first.\r\n")},
                             {Document::After, PackageContent::Bytes("Thank you.\r\n")}};
    }
    package.files = {{kTitle + ".scr", PackageContent::Bytes("MZ saver")}};
    return package;
}

std::string UninstallValue(const char* name) {
    return RegistryText(HKEY_LOCAL_MACHINE, kEntry, name).value_or("(none)");
}

// One run of a setup program in a scratch folder with its own temporary folder, with our recorder in
// place of rundll32.exe and no uninstall entry of this title to begin with.
class WizardRun {
public:
    WizardRun(const std::string& label, const PackageDescription& package) : scratch_(label) {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntry.c_str());
        MakeSetupProgram(Program(), WithPackage(package));
        CreateDirectoryA(Temp().c_str(), nullptr);
        driver_.Start(Program(),
                      {{}, {{"TMP", Temp()}, {"TEMP", Temp()}, {"SS_RUNDLL_RECORD", rundll_.Record()}}});
    }
    ~WizardRun() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntry.c_str()); }

    std::string Program() const { return scratch_ / kProgramName; }
    std::string Temp() const { return scratch_ / "temp"; }
    const RundllStandIn& Rundll() const { return rundll_; }
    drive::Driver& Driver() { return driver_; }
    std::string Log() const { return log_.str(); }
    bool Asked(const std::string& caption) const {
        const auto& seen = driver_.SeenWindows();
        return std::find(seen.begin(), seen.end(), caption) != seen.end();
    }

    bool Steps(const std::vector<std::string>& lines) {
        return drive::RunSteps(driver_, drive::ParseSteps(lines), log_);
    }

private:
    ScratchFolder scratch_;
    RundllStandIn rundll_{WindowsPathOf(SS_RUNDLL_RECORDER), scratch_ / "rundll.txt"};
    drive::Driver driver_;
    std::ostringstream log_;
};

const std::vector<std::string> kStartAnsweredYes = {"wait Information", "click Yes", "wait " + kWizard,
                                                    "expect &Next >"};

std::vector<std::string> Then(std::vector<std::string> steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

} // namespace

TEST(WizardE2E, EveryPageToFinishWithTheBoxTicked) {
    WizardRun run("wizard_pages", Package(true));
    // Each page is known by its buttons and by the document its memo shows.
    EXPECT_TRUE(run.Steps(Then(kStartAnsweredYes,
                               {
                                   "click Next >",
                                   "expect &Yes",
                                   "expect &No",
                                   "expect-part Use it kindly.",
                                   "click Yes",
                                   "expect-part Read this first.",
                                   "click Next >",
                                   "expect &Install",
                                   "expect-part Destination directory:",
                                   "click Install",
                                   "expect-part Thank you.",
                                   "click Next >",
                                   "expect &Finish",
                                   "expect Set as Windows default Screen Saver.",
                                   "click Finish",
                                   "exit 0",
                               })))
        << run.Log();
    EXPECT_EQ(run.Driver().SeenWindows(), (std::vector<std::string>{"Information", kWizard}));
    EXPECT_EQ(ListFolder(run.Temp()), FolderListing{}) << "documents deleted";

    char system[MAX_PATH]{};
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string screensaver = std::string(system) + "\\" + kTitle + ".scr";
    EXPECT_EQ(UninstallValue("DisplayName"), kTitle);
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + screensaver + "\" u");
    char shortPath[MAX_PATH]{};
    GetShortPathNameA(screensaver.c_str(), shortPath, MAX_PATH);
    EXPECT_EQ(run.Rundll().Arguments(30000), "desk.cpl,InstallScreenSaver " + std::string(shortPath));
}

TEST(WizardE2E, FinishWithTheBoxUntickedStillRegistersTheUninstallEntry) {
    WizardRun run("wizard_unticked", Package(false));
    EXPECT_TRUE(run.Steps(
        Then(kStartAnsweredYes, {"click Next >", "expect &Install", "click Install", "expect &Finish",
                                 "click Set as Windows default Screen Saver.", "click Finish", "exit 0"})))
        << run.Log();
    EXPECT_EQ(UninstallValue("DisplayName"), kTitle);
    EXPECT_EQ(run.Rundll().Arguments(2000), std::nullopt) << "no hand-over to the Display control panel";
}

TEST(WizardE2E, ExitQuestionOnTheLicencePageAndElsewhereAndNoLeavesThePage) {
    WizardRun run("wizard_exit", Package(true));
    EXPECT_TRUE(run.Steps(Then(kStartAnsweredYes,
                               {
                                   "click Cancel",
                                   "wait Confirm",
                                   "expect &Yes",
                                   "click No",
                                   "wait " + kWizard,
                                   "expect &Next >",
                                   "click Next >",
                                   // The licence page's No is the same question.
                                   "click No",
                                   "wait Confirm",
                                   "click No",
                                   "wait " + kWizard,
                                   "expect &Yes",
                                   "expect-part Use it kindly.",
                                   "click Yes",
                                   "expect-part Read this first.",
                                   "click Cancel",
                                   "wait Confirm",
                                   "click Yes",
                                   "exit 0",
                               })))
        << run.Log();
    EXPECT_EQ(ListFolder(run.Temp()), FolderListing{}) << "documents deleted";
    EXPECT_EQ(UninstallValue("DisplayName"), "(none)") << "nothing installed or registered";
}

TEST(WizardE2E, TheFramesCloseBoxEndsWithoutAQuestion) {
    WizardRun run("wizard_close", Package(true));
    EXPECT_TRUE(run.Steps(Then(kStartAnsweredYes, {"click Next >", "expect &Yes", "close", "exit 0"})))
        << run.Log();
    EXPECT_FALSE(run.Asked("Confirm"));
    EXPECT_EQ(ListFolder(run.Temp()), FolderListing{}) << "documents deleted";
}
