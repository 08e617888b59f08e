// The scenario table: each row is a setup program, what the user does, and what must come of it.
#include <gtest/gtest.h>

#include "tests/driver/Script.h"
#include "tests/support/Scenario.h"
#include "tools/packagewriter/PackageBytes.h"

using namespace ss;
using namespace ss::e2e;
using ss::test::FolderListing;

namespace {

const std::string kErrorBox = "Application Error";
const std::string kLicenseText = "Licence\r\nUse it kindly.\r\n";
const std::string kBeforeText = "Read this first.\r\n";
const std::string kIconBytes = std::string("\0\0\1\0\1\0 icon", 11);
const std::string kPictureBytes = std::string("\xFF\xD8\xFF\xE0 jpeg", 9);

TInstallData Header() {
    TInstallData header;
    header.Title = "My Saver";
    header.DesktopLinkName = "My Saver";
    return header;
}

std::vector<InstallFile> SaverFile() {
    return {{"My Saver.scr", PackageContent::Bytes("MZ saver")}};
}

// A package with every document: licence, before, an empty after, icon and picture.
PackageDescription AllDocuments() {
    PackageDescription package{Header(), {}, SaverFile()};
    package.header.LicenseFile = "License.txt";
    package.header.BeforeFile = "Before.txt";
    package.header.AfterFile = "After.txt";
    package.header.IconFile = "Saver.ico";
    package.header.BackgroundImageFile = "Back.jpg";
    package.header.HasBackgroundImage = 1;
    package.documents = {{Document::License, PackageContent::Bytes(kLicenseText)},
                         {Document::Before, PackageContent::Bytes(kBeforeText)},
                         {Document::After, PackageContent::Bytes("")},
                         {Document::Icon, PackageContent::Bytes(kIconBytes)},
                         {Document::Picture, PackageContent::Bytes(kPictureBytes)}};
    return package;
}

// A document whose name is longer than a file system takes (255), so that it cannot be created in any
// temporary folder; the licence before it is written.
PackageDescription WithBeforeNamedTooLong() {
    PackageDescription package = AllDocuments();
    package.header.BeforeFile = std::string(300, 'b') + ".txt";
    return package;
}

PackageDescription WithLicenseNamed(const std::string& name) {
    PackageDescription package{Header(), {}, SaverFile()};
    package.header.LicenseFile = name;
    package.documents = {{Document::License, PackageContent::Bytes(kLicenseText)}};
    return package;
}

PackageDescription WithInstallFileNamed(const std::string& name) {
    PackageDescription package{Header(), {}, SaverFile()};
    package.files.push_back({name, PackageContent::Bytes("evil")});
    return package;
}

// The licence record claims more bytes than the package holds; the trailer is intact.
SetupBuilder CutInTheLicence() {
    return [](const std::vector<uint8_t>& stub) {
        TInstallData header = Header();
        header.LicenseFile = "License.txt";
        return PackageBytes(stub).Header(header).Int(100).Raw("only ten b").Trailer().Data();
    };
}

const std::string kQuestion = "Information";
const std::string kWizard = "Setup - My Saver";

// The start question, answered by clicking, by key (Yes is the default button, No the cancel button)
// or by closing the box.
const std::vector<std::string> kAnswerYes = {"wait " + kQuestion, "click Yes"};
const std::vector<std::string> kAnswerNo = {"wait " + kQuestion, "click No"};
const std::vector<std::string> kAnswerEnter = {"wait " + kQuestion, "focus Yes", "key Enter"};
const std::vector<std::string> kAnswerEsc = {"wait " + kQuestion, "key Esc"};
const std::vector<std::string> kCloseQuestion = {"wait " + kQuestion, "close"};

using drive::Then;

// Yes, then the wizard is closed through its close box, which asks nothing more.
const std::vector<std::string> kYesThenCloseWizard = Then(kAnswerYes, {"wait " + kWizard, "close"});

// What the user sees of an error before the message loop: the box, read and dismissed.
std::vector<std::string> ErrorBoxSteps(const std::vector<std::string>& expectations) {
    return Then(Then({"wait " + kErrorBox}, expectations), {"click OK"});
}

Scenario Refused(const std::string& name, PackageDescription package, const std::string& field) {
    return {name, WithPackage(std::move(package)),
            {},   ErrorBoxSteps({"expect-part The setup package is damaged: " + field}),
            1,    {kErrorBox},
            {}};
}

// The picture's name is set but its switch is off: no record, nothing of that name is start-up's.
PackageDescription PictureSwitchedOff() {
    PackageDescription package{Header(), {}, SaverFile()};
    package.header.BackgroundImageFile = "Back.jpg";
    return package;
}

const FolderListing kNotOurs = {{"Other.txt", "not ours"}};
// The user's own file and folder under the names of two documents.
const FolderListing kUsersOwn = {{"License.txt", "the user's own licence"}, {"Before.txt\\", ""}};
const FolderListing kSomeonesPicture = {{"Back.jpg", "someone else's picture"}};

std::vector<Scenario> Scenarios() {
    return {
        {"NoPackage_EndsSilently", StubOnly(), {}, {}, 0, {}, {}},
        {"NoDocuments_NothingWritten",
         WithPackage({Header(), {}, SaverFile()}),
         {},
         kAnswerNo,
         0,
         {kQuestion},
         {}},
        // Any answer but Yes ends at once, and the documents go with the program.
        {"AnswerNo_DocumentsGo", WithPackage(AllDocuments()), {}, kAnswerNo, 0, {kQuestion}, {}},
        {"AnswerEsc_DocumentsGo", WithPackage(AllDocuments()), {}, kAnswerEsc, 0, {kQuestion}, {}},
        {"QuestionClosed_DocumentsGo", WithPackage(AllDocuments()), {}, kCloseQuestion, 0, {kQuestion}, {}},
        // The documents are written into a folder of the program's own: what the user keeps under their
        // names stays as it is.
        {"UsersOwnFilesUnderTheDocumentsNames_Untouched",
         WithPackage(AllDocuments()),
         kUsersOwn,
         kAnswerNo,
         0,
         {kQuestion},
         kUsersOwn},
        // Yes shows the wizard; once it has closed, start-up deletes what it wrote, and only that.
        {"AnswerYes_WizardThenDocumentsDeleted",
         WithPackage(AllDocuments()),
         kNotOurs,
         kYesThenCloseWizard,
         0,
         {kQuestion, kWizard},
         kNotOurs},
        {"AnswerEnter_IsYes",
         WithPackage(AllDocuments()),
         {},
         Then(kAnswerEnter, {"wait " + kWizard, "close"}),
         0,
         {kQuestion, kWizard},
         {}},
        {"PictureSwitchedOff_NotWrittenNorDeleted",
         WithPackage(PictureSwitchedOff()),
         kSomeonesPicture,
         kYesThenCloseWizard,
         0,
         {kQuestion, kWizard},
         kSomeonesPicture},
        {"DocumentCannotBeCreated_ErrorBoxAndNothingLeft",
         WithPackage(WithBeforeNamedTooLong()),
         kNotOurs,
         ErrorBoxSteps({"expect-part Cannot create file {temp}\\setup-"}),
         1,
         {kErrorBox},
         kNotOurs},
        {"CutInADocument_Damaged",
         CutInTheLicence(),
         {},
         ErrorBoxSteps({"expect-part The setup package is damaged: ", "expect-part LicenseFile"}),
         1,
         {kErrorBox},
         {}},
        Refused("LicenceNameLeavesTemp_Refused", WithLicenseNamed("..\\evil.scr"), "LicenseFile"),
        Refused("LicenceNameWithDrive_Refused", WithLicenseNamed("C:evil.scr"), "LicenseFile"),
        Refused("LicenceNameWithSlash_Refused", WithLicenseNamed("sub/evil.scr"), "LicenseFile"),
        Refused("InstallFileLeavesSystem_Refused", WithInstallFileNamed("..\\evil.scr"),
                "install file 2 name"),
    };
}

class ScenarioTest : public testing::TestWithParam<Scenario> {};

TEST_P(ScenarioTest, Runs) {
    const Scenario& scenario = GetParam();
    const Outcome outcome = RunScenario(scenario);
    SCOPED_TRACE("driver log:\n" + outcome.log);
    EXPECT_TRUE(outcome.stepsPassed);
    EXPECT_EQ(outcome.exitCode, scenario.exitCode);
    EXPECT_EQ(outcome.windows, scenario.windows);
    EXPECT_EQ(outcome.tempAfter, scenario.tempAfter);
    EXPECT_EQ(outcome.strayFiles, FolderListing{}) << "written outside the temporary folder";
}

INSTANTIATE_TEST_SUITE_P(Startup, ScenarioTest, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

} // namespace
