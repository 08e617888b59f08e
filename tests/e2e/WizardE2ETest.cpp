// The wizard on the real setup program, driven through its windows as a user would: every page from the
// start question to Finish, the exit question on the licence page and elsewhere, the frame's close box,
// and the finish actions with the default-screensaver box ticked and not.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/driver/Script.h"
#include "tests/driver/Walkthrough.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/Files.h"
#include "tests/support/Registry.h"
#include "tests/support/SetupRun.h"

using namespace ss;
using namespace ss::e2e;
using namespace ss::test;

namespace {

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

// A run with our recorder in place of rundll32.exe and no uninstall entry of this title, before or after.
class RecordedRun : public SetupRun {
public:
    // Clears any leftover uninstall entry and puts the recorder in place of rundll32.exe before
    // Start, so the started program finds no earlier entry and any hand-over from Finish is
    // recorded.
    RecordedRun(const std::string& label, bool documents) : SetupRun(label, WithPackage(Package(documents))) {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntry.c_str());
        RecordHandOver(WindowsPathOf(SS_RUNDLL_RECORDER));
        Start();
    }
    // Removes the entry again, so this run leaves no uninstall entry of its title for the next
    // test.
    ~RecordedRun() { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntry.c_str()); }
    // Copying is deleted because each copy's destructor would delete the registry entry again.
    RecordedRun(const RecordedRun&) = delete;
    RecordedRun& operator=(const RecordedRun&) = delete;
};

// The package with documents, each page told by its document.
const drive::WizardPlan kWithDocuments{kTitle, "Use it kindly.", "Read this first.", "Thank you."};
// Without documents, the plan gives only the title, so the walk expects no licence, before or
// after text.
const drive::WizardPlan kWithout{.title = kTitle};
// Steps from the start question, answered Yes, to the wizard's welcome page; the tests below
// continue from there.
const std::vector<std::string> kStartAnsweredYes = drive::WalkSteps(kWithout, "", "welcome");

} // namespace

TEST(WizardE2E, EveryPageToFinishWithTheBoxTicked) {
    RecordedRun run("wizard_pages", true);
    // Each page is known by its buttons and by the document its memo shows.
    EXPECT_TRUE(run.Steps(drive::WalkSteps(kWithDocuments, "", "finished"))) << run.Log();
    // Only the start question and the wizard appear, in first-sighting order; a Confirm or error
    // box would add a caption.
    EXPECT_EQ(run.Driver().SeenWindows(), (std::vector<std::string>{"Information", kWizard}));
    EXPECT_EQ(ListFolder(run.Temp()), FolderListing{}) << "documents deleted";

    // The screensaver is expected in the system directory, so its full path is built from
    // GetSystemDirectoryA.
    char system[MAX_PATH]{};
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string screensaver = std::string(system) + "\\" + kTitle + ".scr";
    EXPECT_EQ(UninstallValue("DisplayName"), kTitle);
    // The uninstall command is the quoted screensaver path followed by " u".
    EXPECT_EQ(UninstallValue("UninstallString"), "\"" + screensaver + "\" u");
    // The Display control panel receives the 8.3 short form of the path. The test waits up to
    // 30000 ms for the recorder to report its arguments.
    char shortPath[MAX_PATH]{};
    GetShortPathNameA(screensaver.c_str(), shortPath, MAX_PATH);
    EXPECT_EQ(run.HandOver().Arguments(30000), "desk.cpl,InstallScreenSaver " + std::string(shortPath));
}

TEST(WizardE2E, FinishWithTheBoxUntickedStillRegistersTheUninstallEntry) {
    RecordedRun run("wizard_unticked", false);
    drive::WizardPlan unticked = kWithout;
    unticked.setDefault = false;
    EXPECT_TRUE(run.Steps(drive::WalkSteps(unticked, "", "finished"))) << run.Log();
    EXPECT_EQ(UninstallValue("DisplayName"), kTitle);
    // The unticked box still writes the uninstall entry. Waiting 2000 ms and getting no arguments
    // shows nothing was handed to rundll32.
    EXPECT_EQ(run.HandOver().Arguments(2000), std::nullopt) << "no hand-over to the Display control panel";
}

TEST(WizardE2E, ExitQuestionOnTheLicencePageAndElsewhereAndNoLeavesThePage) {
    RecordedRun run("wizard_exit", true);
    // Cancel on the welcome page asks Confirm, and No returns to welcome. On the licence page, its
    // own No raises the same Confirm, and No returns to the licence. Yes there moves on to the
    // before page, where Cancel and Yes end the program with exit code 0.
    EXPECT_TRUE(run.Steps(drive::Then(kStartAnsweredYes,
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
    // Leaving before Install writes no uninstall entry, so the lookup falls back to "(none)".
    EXPECT_EQ(UninstallValue("DisplayName"), "(none)") << "nothing installed or registered";
}

TEST(WizardE2E, TheFramesCloseBoxEndsWithoutAQuestion) {
    RecordedRun run("wizard_close", true);
    // On the licence page, identified by its &Yes button, closing the frame ends the program with
    // code 0. No Confirm box is shown, which Showed checks afterwards.
    EXPECT_TRUE(run.Steps(drive::Then(kStartAnsweredYes, {"click Next >", "expect &Yes", "close", "exit 0"})))
        << run.Log();
    EXPECT_FALSE(run.Showed("Confirm"));
    EXPECT_EQ(ListFolder(run.Temp()), FolderListing{}) << "documents deleted";
}
