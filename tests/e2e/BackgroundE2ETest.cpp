// The background window on the real setup program: it covers the screen behind the wizard, the wizard
// stands in front with the keyboard, both close together, and a picture that cannot be decoded is
// reported without keeping the wizard away.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/driver/Walkthrough.h"
#include "tests/driver/WindowQuery.h"
#include "tests/support/Files.h"
#include "tests/support/JpegTestEncoder.h"
#include "tests/support/SetupRun.h"
#include "tests/support/WindowText.h"

using namespace ss;
using namespace ss::e2e;
using namespace ss::test;

namespace {

const std::string kTitle = "Backdrop Saver";
const std::string kCaption = "Setup - " + kTitle;
const std::string kLicenseText = "Licence\r\nUse it kindly.\r\n";

std::string AsString(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A package with a background, a licence and a background picture of the given bytes.
PackageDescription BackgroundPackage(const std::string& pictureBytes) {
    PackageDescription package;
    package.header.Title = kTitle;
    package.header.Copyright = "Copyright (c) 2004 Maker";
    package.header.ShowBackground = 1;
    package.header.BackgroundStartColor = 0x00400000;
    package.header.BackgroundEndColor = 0x00FFC080;
    package.header.BackgroundDirection = 2;
    package.header.LicenseFile = "License.txt";
    package.header.HasBackgroundImage = 1;
    package.header.BackgroundImageFile = "Back.jpg";
    package.documents = {{Document::License, PackageContent::Bytes(kLicenseText)},
                         {Document::Picture, PackageContent::Bytes(pictureBytes)}};
    package.files = {{kTitle + ".scr", PackageContent::Bytes("MZ saver")}};
    return package;
}

bool HasControl(HWND window, const std::string& text) {
    for (const drive::Control& c : drive::ChildControls(window))
        if (c.visible && drive::TextMatches(c.text, text, drive::Match::Exact)) return true;
    return false;
}

// The two windows of the setup program, front first: the wizard with its buttons, then the background
// over the whole screen as a tool window, with the wizard active.
void ExpectWizardInFrontOfTheBackground(DWORD processId) {
    std::vector<HWND> windows;
    for (HWND w : drive::VisibleTopLevelWindows(processId))
        if (WindowText(w) == kCaption) windows.push_back(w);
    ASSERT_EQ(windows.size(), 2u);
    const HWND wizard = windows[0], background = windows[1];
    EXPECT_TRUE(HasControl(wizard, "&Next >"));
    EXPECT_FALSE(HasControl(background, "&Next >"));
    EXPECT_EQ(GetForegroundWindow(), wizard);
    RECT r{};
    GetWindowRect(background, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(GetWindowLongA(background, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

const drive::WizardPlan kPlan{.title = kTitle, .license = "Use it kindly."};
const std::vector<std::string> kStartAnsweredYes = drive::WalkSteps(kPlan, "", "welcome");

} // namespace

TEST(BackgroundE2E, CancelClosesWizardAndBackgroundAndDeletesTheDocuments) {
    SetupRun run("bk_cancel",
                 WithPackage(BackgroundPackage(AsString(test::EncodeSolidJpeg(64, 48, 0x0000FF)))));
    run.Start();
    ASSERT_TRUE(run.Steps(kStartAnsweredYes)) << run.Log();
    EXPECT_EQ(SetupDocuments(run.Temp()).size(), 2u) << "licence and picture written";
    ExpectWizardInFrontOfTheBackground(run.Driver().ProcessId());
    EXPECT_TRUE(run.Steps({"click Cancel", "wait Confirm", "click No", "wait " + kCaption, "expect &Next >"}))
        << run.Log();
    EXPECT_EQ(drive::VisibleTopLevelWindows(run.Driver().ProcessId()).size(), 2u) << "No leaves both windows";
    EXPECT_TRUE(run.Steps({"click Cancel", "wait Confirm", "click Yes", "exit 0"})) << run.Log();
    EXPECT_EQ(ListFolder(run.Temp()), FolderListing{}) << "documents deleted";
}

TEST(BackgroundE2E, FinishClosesWizardAndBackground) {
    SetupRun run("bk_finish",
                 WithPackage(BackgroundPackage(AsString(test::EncodeSolidJpeg(64, 48, 0x00FF00)))));
    run.Start();
    drive::WizardPlan unticked = kPlan;
    unticked.setDefault = false;
    EXPECT_TRUE(run.Steps(drive::WalkSteps(unticked, "", "finished"))) << run.Log();
    EXPECT_EQ(ListFolder(run.Temp()), FolderListing{}) << "documents deleted";
}

// Deliberately unlike an error in the show handler: the wizard still comes, without the picture. Every
// way libjpeg can refuse a picture takes this path, whichever part of libjpeg raises the error.
class RefusedPicture : public testing::TestWithParam<test::RefusedJpeg> {};

TEST_P(RefusedPicture, IsReportedWithItsJpegErrorAndTheWizardStillComes) {
    const test::RefusedJpeg& picture = GetParam();
    SetupRun run(std::string("bk_refused_") + picture.name,
                 WithPackage(BackgroundPackage(AsString(picture.bytes))));
    run.Start();
    EXPECT_TRUE(run.Steps({"wait Information", "click Yes", "wait Setup",
                           "expect JPEG error #" + std::to_string(picture.code), "click OK",
                           "wait " + kCaption, "expect &Next >"}))
        << run.Log();
    ExpectWizardInFrontOfTheBackground(run.Driver().ProcessId());
    EXPECT_TRUE(run.Steps({"click Cancel", "wait Confirm", "click Yes", "exit 0"})) << run.Log();
    EXPECT_EQ(ListFolder(run.Temp()), FolderListing{}) << "documents deleted, the picture among them";
}

INSTANTIATE_TEST_SUITE_P(EveryLibjpegError, RefusedPicture, testing::ValuesIn(test::RefusedJpegs()),
                         [](const auto& info) { return std::string(info.param.name); });
