// Users and authors outside Western Europe: the real setup program started from folders and with a
// temporary folder that the system's ANSI code page cannot name, and installing titles and file names in
// any alphabet. CTest runs this program under several locales (LANG: en_US, ru_RU, ja_JP), whose code pages
// (1252, 1251, 932) each lack some of the letters used here. Everything is read back through Windows'
// wide API: files, the uninstall entry, the shortcuts, the install log.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Utf8Wide.h"
#include "platform/system/ComApartment.h"
#include "tests/driver/Script.h"
#include "tests/driver/Walkthrough.h"
#include "tests/e2e/acceptance/Installation.h"
#include "tests/support/Files.h"
#include "tests/support/SetupRun.h"
#include "tests/support/WizardRun.h"

using namespace ss;
using namespace ss::e2e;

namespace {

// Letters of three alphabets: no ANSI code page holds all of them (1252 and 1250 lack the Japanese and
// the Cyrillic, 1251 the Japanese and the Polish, 932 the Polish).
const std::string kNoCodePageHolds = "Загрузки データ łąka";
const std::string kLicense = "Лицензия: 使用許諾 — użyj jej dobrze.\r\n";

PackageDescription Package(const std::string& title, PackageEncoding encoding,
                           const std::vector<std::string>& dataFiles) {
    PackageDescription package;
    package.encoding = encoding;
    package.header.Title = title;
    package.header.DesktopLinkName = title;
    package.header.CreateStartMenuGroup = 1;
    package.header.CreateRunLink = 1;
    package.header.CreateConfigureLink = 1;
    package.header.CreateUninstallLink = 1;
    package.header.CreateDesktopIcon = 1;
    package.header.LicenseFile = encoding == PackageEncoding::Utf8 ? "Лицензия.txt" : "License.txt";
    package.documents = {{Document::License, PackageContent::Bytes(kLicense)}};
    package.files = {{title + ".scr", PackageContent::Bytes("MZ the saver of " + title)}};
    for (const std::string& name : dataFiles)
        package.files.push_back({name, PackageContent::Bytes("data of " + name)});
    return package;
}

std::string Locale() {
    const char* lang = std::getenv("LANG");
    return (lang ? lang : "(no LANG)") + std::string(", code page ") + std::to_string(GetACP());
}

// Answers the start question No and returns what the run saw; the program must end with exit code 0.
void ExpectStartsAndDeclines(SetupRun& run, const std::string& title) {
    run.Start();
    EXPECT_TRUE(run.Steps({"wait Information",
                           "expect-part This will install " + title + ". Do you wish to continue?",
                           "click No", "exit 0"}))
        << Locale() << "\n"
        << run.Log();
    EXPECT_FALSE(run.Showed("Application Error")) << run.Log();
}

TEST(UnicodeStartUp, StartsFromAFolderNoCodePageCanName) {
    SetupRun run("unicode-folder", WithPackage(Package("My Saver", PackageEncoding::SystemAnsi, {})),
                 std::chrono::seconds(20), {.program = kNoCodePageHolds});
    ExpectStartsAndDeclines(run, "My Saver");
}

TEST(UnicodeStartUp, WritesItsDocumentsIntoATemporaryFolderNoCodePageCanName) {
    SetupRun run("unicode-temp", WithPackage(Package("My Saver", PackageEncoding::SystemAnsi, {})),
                 std::chrono::seconds(20), {.temp = "Temp " + kNoCodePageHolds});
    run.Start();
    ASSERT_TRUE(run.Steps({"wait Information"})) << Locale() << "\n" << run.Log();
    EXPECT_EQ(test::SetupDocuments(run.Temp()), (test::FolderListing{{"License.txt", kLicense}}));
    EXPECT_TRUE(run.Steps({"click No", "exit 0"})) << run.Log();
    EXPECT_EQ(test::ListFolder(run.Temp()), test::FolderListing{}) << "the documents are left behind";
}

struct NamedInstall {
    const char* title;
    PackageEncoding encoding;
    std::vector<std::string> dataFiles;
};

class UnicodeInstall : public testing::TestWithParam<NamedInstall> {};

// Through every page to Finish, then everything the package promises is read back: files byte for byte,
// shortcuts through the shell-link object, the uninstall entry, the install log line by line. A UTF-8
// package shows its title as written whatever the code page; one in the ANSI code page shows it as that
// code page reads it, as it always did.
TEST_P(UnicodeInstall, InstallsEveryNameAsThePackageHoldsIt) {
    const NamedInstall& named = GetParam();
    const ComApartment apartment;
    const PackageDescription package = Package(named.title, named.encoding, named.dataFiles);
    const std::string shownTitle =
        named.encoding == PackageEncoding::Utf8 ? std::string(named.title) : Utf8FromAnsi(named.title);

    SetupRun run("unicode-install", WithPackage(package), std::chrono::seconds(30),
                 {.program = kNoCodePageHolds, .temp = "Temp " + kNoCodePageHolds});
    const Installation promised = PromisedBy(run.Program());
    RemoveInstallation(promised);
    ASSERT_EQ(promised.header.Title, shownTitle);

    run.Start();
    TInstallData shown = package.header;
    shown.Title = shownTitle;
    try {
        GoToReadyPage(run.Driver(), shown);
        Install(run.Driver(), shown, std::chrono::minutes(2));
        ASSERT_EQ(Finish(run.Driver(), shown, false), 0u);
    } catch (const std::exception& error) {
        FAIL() << Locale() << ": " << error.what();
    }
    EXPECT_TRUE(run.Showed("Setup - " + shownTitle)) << Locale();
    // The group's Explorer window is captioned with the group's name.
    try {
        CloseWindows(run.Driver().WaitForOtherWindows(shownTitle));
    } catch (const std::exception& error) {
        ADD_FAILURE() << Locale() << ": " << error.what();
    }

    const Report report = CheckInstalled(promised, true);
    EXPECT_EQ(report.Problems(), 0) << Locale() << "\n" << report.Text();
    RemoveInstallation(promised);
}

const NamedInstall kNamedInstalls[] = {
    {"Звёздное небо", PackageEncoding::Utf8, {"夜空.dat", "Ωμέγα.dat"}},
    {"夜空", PackageEncoding::Utf8, {"łąka.dat"}},
    {"Café Nights", PackageEncoding::Utf8, {"café.dat"}},
    // Windows-1252 bytes of "Café Nights": the ANSI code page decides what they are.
    {"Caf\xE9 Nights", PackageEncoding::SystemAnsi, {"caf\xE9.dat"}},
};

std::string CaseName(const testing::TestParamInfo<NamedInstall>& info) {
    constexpr const char* kNames[] = {"Cyrillic", "Japanese", "LatinUtf8", "LatinAnsi"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Titles, UnicodeInstall, testing::ValuesIn(kNamedInstalls), CaseName);

} // namespace
