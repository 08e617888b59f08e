// Acceptance scenarios: the real setup program with the demo screensaver in its package, driven through its
// windows as a user would, one row a scenario; afterwards the machine is checked against what the package
// promises (files byte for byte, shortcuts read back, uninstall entry, install log).
//
// Scenarios the other end-to-end tests already run are not repeated here:
//   a damaged package ........... tests/e2e/trust (every damage writes nothing at all),
//                                 tests/e2e/ScenarioTest.cpp (CutInADocument_Damaged, names leaving folders)
//   no package at all ........... tests/e2e/ScenarioTest.cpp (NoPackage_EndsSilently)
//   background on ............... tests/e2e/BackgroundE2ETest.cpp (wizard in front, both close together)
//   close box, welcome/licence .. tests/e2e/ScenarioTest.cpp, tests/e2e/WizardE2ETest.cpp
//   the exit question answered No tests/e2e/WizardE2ETest.cpp
//   mkpackage --list, --extract . tests/host/mkpackage (every field, collisions, byte-identical round trips)
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/system/ComApartment.h"
#include "platform/theme/ThemeRegistry.h"
#include "tests/driver/DriverError.h"
#include "tests/driver/Script.h"
#include "tests/driver/Walkthrough.h"
#include "tests/driver/WindowQuery.h"
#include "tests/e2e/acceptance/Installation.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/Files.h"
#include "tests/support/Registry.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SetupRun.h"
#include "tests/support/WizardRun.h"
#include "tests/support/WindowText.h"
#include "tools/mkpackage/Extraction.h"
#include "tools/mkpackage/Manifest.h"
#include "tools/packagewriter/PackageBytes.h"

using namespace ss;
using namespace ss::e2e;
using namespace ss::test;

namespace {

const std::string kTitle = "Acceptance Saver";
const std::string kWizard = "Setup - " + kTitle;
const std::string kLicense = "Acceptance licence\r\nUse it kindly.\r\n";
const std::string kBefore = "Read this before.\r\n";
const std::string kAfter = "Read this after.\r\n";

// The demo screensaver and a data file; the header names the screensaver only.
PackageDescription Bare() {
    PackageDescription d;
    d.header.Title = kTitle;
    d.header.DesktopLinkName = kTitle;
    d.files = {{kTitle + ".scr", PackageContent::Bytes(FileText(WindowsPathOf(SS_DEMOSAVER)))},
               {"acceptance.dat", PackageContent::Bytes("scene colours\r\n")}};
    return d;
}

// Every document and every switch on; the readme from the before document.
PackageDescription Everything() {
    PackageDescription d = Bare();
    TInstallData& h = d.header;
    h.Url = "www.example.com/acceptance";
    h.Copyright = "Copyright (c) 2024 Acceptance";
    h.ThemeName = "Luna";
    h.ShowBackground = h.HasBackgroundImage = 1;
    h.BackgroundStartColor = 0x00501A0A;
    h.BackgroundEndColor = 0x00806020;
    h.BackgroundDirection = 2;
    h.BackgroundImageFile = "Background.jpg";
    h.CreateStartMenuGroup = h.CreateWebLink = h.CreateRunLink = h.CreateConfigureLink =
        h.CreateUninstallLink = 1;
    h.CreateReadme = h.ReadmeFromBefore = h.CreateDesktopIcon = 1;
    h.LicenseFile = "License.txt";
    h.BeforeFile = "Before.txt";
    h.AfterFile = "After.txt";
    h.IconFile = "Saver.ico";
    d.documents = {{Document::License, PackageContent::Bytes(kLicense)},
                   {Document::Before, PackageContent::Bytes(kBefore)},
                   {Document::After, PackageContent::Bytes(kAfter)},
                   {Document::Icon, PackageContent::Bytes(FileText(WindowsPathOf(SS_SAVER_ICON)))},
                   {Document::Picture, PackageContent::Bytes(FileText(WindowsPathOf(SS_PICTURE)))}};
    return d;
}

// No documents at all, yet the readme and the desktop icon asked for: there is nothing to make the readme
// from, and the desktop shortcut takes the program copy's own icon.
PackageDescription NoDocuments() {
    PackageDescription d = Bare();
    d.header.CreateStartMenuGroup = d.header.CreateRunLink = d.header.CreateReadme = 1;
    d.header.CreateDesktopIcon = 1;
    return d;
}

// Only the after document, which becomes the readme.
PackageDescription OnlyAfter() {
    PackageDescription d = Bare();
    d.header.AfterFile = "After.txt";
    d.header.CreateStartMenuGroup = d.header.CreateUninstallLink = d.header.CreateReadme = 1;
    d.documents = {{Document::After, PackageContent::Bytes(kAfter)}};
    return d;
}

PackageDescription WithoutBackground() {
    PackageDescription d = Everything();
    d.header.ShowBackground = 0;
    return d;
}

// Everything, with the empty texts stored with length -1 as another writer stores them: no copyright line,
// the default theme, no after document.
PackageDescription EmptyTextsOfLengthMinusOne() {
    PackageDescription d = Everything();
    d.header.Copyright = d.header.ThemeName = d.header.AfterFile = "";
    d.documents.erase(Document::After);
    d.storedWords = {{"Copyright", -1}, {"ThemeName", -1}, {"AfterFile", -1}};
    return d;
}

// The whole setup program with the package magic's last byte changed.
std::vector<uint8_t> WrongMagic(std::vector<uint8_t> setup) {
    setup.back() ^= 0x01;
    return setup;
}

// The setup program's package extracted into a folder as mkpackage --extract writes it, and built again from
// that folder's manifest on `stub`.
std::vector<uint8_t> RebuiltFromExtractedFolder(const std::vector<uint8_t>& setup,
                                                const std::vector<uint8_t>& stub) {
    ScratchFolder scratch("extracted");
    WriteFileBytes(scratch / "setup.exe", setup);
    FileStream file(scratch / "setup.exe", FileMode::OpenReadDenyWrite);
    ExtractSetup(file, ReadSetupContents(file), "setup.exe", scratch / "folder");
    return BuildSetup(stub,
                      ReadManifest(std::filesystem::path(scratch / "folder") / kExtractedManifest).package);
}

// On the stub it was built on: the same bytes.
std::vector<uint8_t> RebuiltOnItsStub(std::vector<uint8_t> setup) {
    const std::vector<uint8_t> stub = ReadFileBytes(InstallExePath());
    std::vector<uint8_t> rebuilt = RebuiltFromExtractedFolder(setup, stub);
    EXPECT_TRUE(rebuilt == setup) << "the rebuilt setup program differs from the original";
    return rebuilt;
}

// On another stub, one of another size as a newer build would be: Install.exe with data appended, which
// Windows does not load.
std::vector<uint8_t> RebuiltOnAnotherStub(std::vector<uint8_t> setup) {
    std::vector<uint8_t> stub = ReadFileBytes(InstallExePath());
    const size_t originalStub = stub.size();
    stub.resize(stub.size() + 3001, 0x5A);
    std::vector<uint8_t> moved = RebuiltFromExtractedFolder(setup, stub);
    EXPECT_TRUE(std::equal(setup.begin() + static_cast<ptrdiff_t>(originalStub), setup.end() - 8,
                           moved.begin() + static_cast<ptrdiff_t>(stub.size()), moved.end() - 8))
        << "the package differs";
    return moved;
}

// What the machine holds after the row.
enum class Left {
    Nothing,     // no installation run
    Installed,   // the run's files, shortcuts and log, but no uninstall entry
    Registered,  // all that and the uninstall entry of Finish
    Uninstalled, // installed and registered, then removed by the uninstall command
};

struct Row {
    std::string name;
    std::function<PackageDescription()> package;
    // Driver steps (tests/driver/Script.h) and three of this table's own:
    //   windows <n>   the program shows exactly n windows
    //   explorer      the Start menu group opens in an Explorer window (another process), which is closed
    //   uninstall     once the setup program has ended: the uninstall entry's command, with /quiet
    std::vector<std::string> steps;
    Left left;
    std::vector<std::string> windows; // captions seen, first sighting first
    bool handOver = false;            // Finish handed the screensaver to the Display control panel
    // The setup program run, made from the one the package makes: damaged, or carried through a folder.
    std::vector<uint8_t> (*change)(std::vector<uint8_t>) = nullptr;
    DWORD exitCode = 0;
};

// Failures name the row, not its bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

using drive::Then;

// The walk through the wizard of a package with every document, each page told by its document.
const drive::WizardPlan kEveryDocument{kTitle, "Use it kindly.", "Read this before.", "Read this after."};

const std::vector<std::string> kStart = drive::WalkSteps(kEveryDocument, "", "welcome");
const std::vector<std::string> kExitQuestionYes = {
    "wait Confirm",
    "expect-part Setup is not complete. If you quit now, the Screensaver will not be installed.",
    "expect-part You may run the Setup program again at other time to complete the installation.",
    "expect-part Exit Setup?",
    "click Yes",
    "exit 0"};
// From the welcome page of a package with every document to the ready page.
const std::vector<std::string> kToReady =
    Then(drive::WalkSteps(kEveryDocument, "welcome", "ready"),
         {"expect-part Start Menu folder:", "expect-part Create a desktop icon"});
const std::vector<std::string> kInstallToFinish =
    Then(Then(drive::WalkSteps(kEveryDocument, "ready", "after"), {"explorer"}),
         drive::WalkSteps(kEveryDocument, "after", "finish"));
const std::vector<std::string> kUntickAndFinish = drive::WalkSteps(
    [] {
        drive::WizardPlan unticked = kEveryDocument;
        unticked.setDefault = false;
        return unticked;
    }(),
    "finish", "finished");

const std::vector<std::string> kSeen = {"Information", kWizard};
const std::vector<std::string> kSeenWithQuestion = {"Information", kWizard, "Confirm"};

std::vector<Row> Rows() {
    return {
        // The Overview's typical run, the default-screensaver box left ticked.
        {"TypicalRun_InstallsRegistersAndHandsOver", Everything,
         Then(Then(Then(kStart, {"windows 2"}), kToReady),
              Then(kInstallToFinish, {"click Finish", "exit 0"})),
         Left::Registered, kSeen, true},
        {"NoDocuments_ReadyAtOnceThenFinish", NoDocuments,
         Then(kStart, {"click Next >", "expect &Install", "expect-part Start Menu folder:", "click Install",
                       "explorer", "expect &Finish", "click Set as Windows default Screen Saver.",
                       "click Finish", "exit 0"}),
         Left::Registered, kSeen},
        {"OnlyTheAfterDocument_AfterPageThenFinishAndBack", OnlyAfter,
         Then(kStart,
              {"click Next >", "expect &Install", "click Install", "explorer", "expect-part Read this after.",
               "click Next >", "expect &Finish", "click < Back", "expect-part Read this after.",
               "click Next >", "click Set as Windows default Screen Saver.", "click Finish", "exit 0"}),
         Left::Registered, kSeen},
        {"LicenceRefused_ExitQuestionYes", Everything,
         Then(Then(kStart, {"click Next >", "expect-part Use it kindly.", "click No"}), kExitQuestionYes),
         Left::Nothing, kSeenWithQuestion},
        {"CancelOnTheWelcomePage", Everything, Then(Then(kStart, {"click Cancel"}), kExitQuestionYes),
         Left::Nothing, kSeenWithQuestion},
        {"CancelOnTheBeforePage", Everything,
         Then(Then(kStart, {"click Next >", "click Yes", "expect-part Read this before.", "click Cancel"}),
              kExitQuestionYes),
         Left::Nothing, kSeenWithQuestion},
        {"CancelOnTheReadyPage", Everything,
         Then(Then(Then(kStart, kToReady), {"click Cancel"}), kExitQuestionYes), Left::Nothing,
         kSeenWithQuestion},
        // After the run the pages have no Cancel; closing the last page skips the finish actions.
        {"CloseBoxOnTheFinishPage_InstalledNotRegistered", Everything,
         Then(Then(Then(kStart, kToReady), kInstallToFinish), {"close", "exit 0"}), Left::Installed, kSeen},
        // A close request while the files are copied: the run goes on to its end, then the program ends.
        {"CloseBoxDuringTheCopy_RunCompletesThenSetupEnds", Everything,
         Then(Then(kStart, kToReady), {"click Install", "close", "exit 0", "explorer"}), Left::Installed,
         kSeen},
        {"BackgroundOff_TheWizardAlone", WithoutBackground, Then(kStart, {"windows 1", "close", "exit 0"}),
         Left::Nothing, kSeen},
        {"WrongMagic_EndsSilently", Everything, {"exit 0"}, Left::Nothing, {}, false, WrongMagic},
        // Sound packages from other writers and other stubs install as any other: empty texts stored with
        // length -1, and a setup program rebuilt from its extracted folder on its own stub and on another.
        {"EmptyTextsOfLengthMinusOne_InstallAsEmpty", EmptyTextsOfLengthMinusOne,
         Then(Then(kStart, kToReady),
              {"click Install", "explorer", "expect &Finish", "click Finish", "exit 0"}),
         Left::Registered, kSeen, true},
        {"RebuiltFromItsExtractedFolder_InstallsAsTheOriginal", Everything,
         Then(Then(Then(kStart, kToReady), kInstallToFinish), kUntickAndFinish), Left::Registered, kSeen,
         false, RebuiltOnItsStub},
        {"MovedToAnotherStub_InstallsAsTheOriginal", Everything,
         Then(Then(Then(kStart, kToReady), kInstallToFinish), kUntickAndFinish), Left::Registered, kSeen,
         false, RebuiltOnAnotherStub},
        // The demo screensaver's "u", started as the uninstall entry says, removes everything the log lists.
        {"DemoSaverUninstall_RemovesWhatTheLogLists", Everything,
         Then(Then(Then(kStart, kToReady), kInstallToFinish), Then(kUntickAndFinish, {"uninstall"})),
         Left::Uninstalled, kSeen},
    };
}

// "\"C:\...\Saver.scr\" u" as a program and its arguments.
std::pair<std::string, std::string> SplitCommand(const std::string& command) {
    if (!command.starts_with('"')) return {command, ""};
    const size_t close = command.find('"', 1);
    const size_t rest = command.find_first_not_of(' ', close + 1);
    return {command.substr(1, close - 1), rest == std::string::npos ? "" : command.substr(rest)};
}

std::string UninstallCommand(const Installation& installation) {
    return RegistryText(HKEY_LOCAL_MACHINE, installation.uninstallKey, "UninstallString").value_or("");
}

// The row's setup program: the one its package makes, changed as the row says.
SetupBuilder RowSetup(const Row& row) {
    return [package = row.package(), change = row.change](const std::vector<uint8_t>& stub) {
        std::vector<uint8_t> setup = BuildSetup(stub, package);
        return change ? change(std::move(setup)) : setup;
    };
}

// One row, with our recorder in place of rundll32.exe, so that a hand-over to the Display control panel is
// seen.
class AcceptanceRun {
public:
    explicit AcceptanceRun(const Row& row) : row_(row), run_(row.name, RowSetup(row)) {
        MakeSetupProgram(run_.Folder() / "intact.exe", WithPackage(row.package()));
        installation_ = PromisedBy(run_.Folder() / "intact.exe");
        RemoveInstallation(installation_);
        run_.RecordHandOver(WindowsPathOf(SS_RUNDLL_RECORDER));
    }
    ~AcceptanceRun() {
        CloseWindows(GroupExplorerWindows(kTitle));
        RemoveInstallation(installation_);
    }

    std::string Temp() const { return run_.Temp(); }
    const Installation& Promised() const { return installation_; }
    const drive::Driver& Driver() const { return run_.Driver(); }
    const RundllStandIn& Rundll() const { return run_.HandOver(); }
    std::string Log() const { return run_.Log(); }

    // Runs the steps; false at the first that fails.
    bool Steps() {
        try {
            run_.Start();
            for (const std::string& line : row_.steps) {
                if (!Step(line)) return false;
            }
            return true;
        } catch (const drive::DriverError& error) {
            run_.LogStream() << "  FAILED: " << error.what() << "\n";
            return false;
        }
    }

private:
    bool Step(const std::string& line) {
        std::ostream& log = run_.LogStream();
        if (line.starts_with("windows ")) {
            log << "> " << line << "\n";
            const size_t wanted = std::stoul(line.substr(8));
            size_t shown = 0;
            for (int waited = 0; waited <= 10000; waited += 100) {
                shown = drive::VisibleTopLevelWindows(run_.Driver().ProcessId()).size();
                if (shown == wanted) return true;
                Sleep(100);
            }
            log << "  FAILED: " << shown << " windows\n";
            return false;
        }
        if (line == "explorer") {
            log << "> " << line << "\n";
            run_.Driver().WaitForOtherWindows(kTitle);
            const std::vector<HWND> explorer = GroupExplorerWindows(kTitle);
            CloseWindows(explorer);
            if (explorer.size() == 1) return true;
            log << "  FAILED: " << explorer.size() << " Explorer windows on the group\n";
            return false;
        }
        if (line == "uninstall") {
            const auto [program, arguments] = SplitCommand(UninstallCommand(installation_));
            log << "> " << line << ": " << program << " " << arguments << " /quiet\n";
            const std::optional<DWORD> code = drive::Process::Start(program, {arguments + " /quiet", {}})
                                                  .WaitForExit(std::chrono::seconds(30));
            log << "  exit code " << (code ? std::to_string(*code) : "none") << "\n";
            return code == 0u;
        }
        return run_.Steps({line});
    }

    const Row& row_;
    SetupRun run_;
    Installation installation_;
};

class Acceptance : public testing::TestWithParam<Row> {
protected:
    ComApartment apartment_;
};

TEST_P(Acceptance, Runs) {
    const Row& row = GetParam();
    AcceptanceRun run(row);
    EXPECT_TRUE(run.Steps()) << run.Log();
    EXPECT_EQ(run.Driver().SeenWindows(), row.windows);
    EXPECT_EQ(ListFolder(run.Temp()), FolderListing{}) << "documents deleted, or never written";

    const Installation& promised = run.Promised();
    // The uninstall command is the screensaver program itself, which cannot delete itself while it runs.
    const Report report = row.left == Left::Nothing ? CheckAbsent(promised)
                          : row.left == Left::Uninstalled
                              ? CheckAbsent(promised, promised.screensaver)
                              : CheckInstalled(promised, row.left == Left::Registered);
    EXPECT_EQ(report.Problems(), 0) << report.Text();

    char shortPath[MAX_PATH] = {};
    GetShortPathNameA(promised.screensaver.c_str(), shortPath, MAX_PATH);
    EXPECT_EQ(run.Rundll().Arguments(row.handOver ? 30000 : 0),
              row.handOver
                  ? std::optional<std::string>("desk.cpl,InstallScreenSaver " + std::string(shortPath))
                  : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Acceptance, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// The wizard's look in a theme: a screenshot of it on its welcome page, once it has painted.
std::vector<uint8_t> WizardLook(const std::string& themeName) {
    PackageDescription package = Bare();
    package.header.ThemeName = themeName;
    SetupRun run("theme", WithPackage(package));
    run.Start();
    const std::string shot = run.Folder() / "look.bmp";
    EXPECT_TRUE(run.Steps(Then(kStart, {"shot " + shot, "close", "exit 0"}))) << themeName << "\n"
                                                                              << run.Log();
    return ReadFileBytes(shot);
}

// Every registered theme name gives the wizard a look of its own; a name that matches none, and no name,
// leave the stored theme, MetalLuna.
TEST(Themes, EachNameItsOwnLookAndAnUnknownOneTheStoredTheme) {
    std::map<std::string, std::vector<uint8_t>> looks;
    for (const theme::ThemeClass* theme : theme::RegisteredThemeClasses())
        looks[theme->displayName] = WizardLook(theme->displayName);
    ASSERT_EQ(looks.size(), 10u);
    std::set<std::vector<uint8_t>> distinct;
    for (const auto& [name, look] : looks) distinct.insert(look);
    EXPECT_EQ(distinct.size(), looks.size()) << "two themes look the same";
    EXPECT_EQ(WizardLook("Aqua"), looks.at("MetalLuna")) << "an unknown name";
    EXPECT_EQ(WizardLook(""), looks.at("MetalLuna")) << "no name";
}

} // namespace
