// The built screensaver as the system, the Display control panel and the setup program start it.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "examples/saver/SaverResources.h"
#include "examples/saver/SaverWindow.h"
#include "examples/saver/Uninstaller.h"
#include "tests/support/Files.h"
#include "tests/support/Registry.h"
#include "tests/support/ScratchFolder.h"
#include "tests/win/saver/SaverProcess.h"
#include "tests/win/saver/SetupOutput.h"

using namespace ss::test;

namespace {

// Matching the class name lets WaitForWindow skip any other window the process shows.
bool IsSaverWindow(HWND window) {
    return ClassName(window) == saver::SaverWindow::kClassName;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// rfind(start, 0) == 0 is a prefix test: it looks for start only at position 0.
bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& start) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.rfind(start, 0) == 0; });
}

// A plain window of ours, standing in for the Display control panel's preview area or dialog.
struct HostWindow {
    // Created on the test's thread, so the PumpMessages calls made while waiting keep it answering
    // the saver's messages.
    HWND handle = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 240,
                                  nullptr, nullptr, nullptr, nullptr);
    ~HostWindow() {
        if (IsWindow(handle)) DestroyWindow(handle);
    }
    // The handle's value as decimal text, passed after "/p " or "/c:" for the saver to read back
    // as the window number.
    std::string Number() const { return std::to_string(reinterpret_cast<uintptr_t>(handle)); }
};

} // namespace

TEST(SaverProcess, RunsFullScreenOnTopAndEndsOnAKey) {
    SaverProcess saver(BuiltSaverPath(), "/s");
    ASSERT_TRUE(saver.Started());
    const HWND window = saver.WaitForWindow(IsSaverWindow);
    ASSERT_NE(window, nullptr);

    RECT rect{};
    GetWindowRect(window, &rect);
    // The window must cover the whole virtual screen, every monitor, starting at its top-left
    // corner.
    EXPECT_EQ(rect.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_YVIRTUALSCREEN));
    EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(rect.bottom - rect.top, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);

    // 300 ms of waiting shows the saver does not end by itself before the key is sent.
    PumpMessages(300);
    EXPECT_FALSE(saver.Exited(0)) << "it keeps running by itself";
    PostMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_TRUE(saver.Exited(5000));
    EXPECT_EQ(saver.ExitCode(), 0u);
}

// Windows sends a move message when the window appears under a resting mouse; whether or not that
// happens here, the first one sets where the mouse is, away from the window's corner.
// Windows sends a move message when the window appears under a resting mouse; whether or not that
// happens here, the first one sets where the mouse is, away from the window's corner. The moves are
// sent, not posted, so that each has been handled when the call returns.
TEST(SaverProcess, FullScreenIgnoresTheFirstAndSmallMouseMovesButEndsOnALargeOne) {
    // The cursor is placed 600,500 from the virtual screen's corner, which the full-screen window
    // shares, so the sent coordinates 600 + dx, 500 + dy line up with it.
    ASSERT_TRUE(
        SetCursorPos(GetSystemMetrics(SM_XVIRTUALSCREEN) + 600, GetSystemMetrics(SM_YVIRTUALSCREEN) + 500));
    SaverProcess saver(BuiltSaverPath(), "/S");
    const HWND window = saver.WaitForWindow(IsSaverWindow);
    ASSERT_NE(window, nullptr);
    // Sends one mouse move, waiting up to 10 s for it to be handled, and returns whether the saver
    // window still exists afterwards.
    const auto move = [&](int dx, int dy) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, WM_MOUSEMOVE, 0, MAKELPARAM(600 + dx, 500 + dy), SMTO_BLOCK, 10000,
                            &result);
        return IsWindow(window);
    };
    EXPECT_TRUE(move(0, 0));
    EXPECT_TRUE(move(3, -2));
    // A move of exactly kMouseSlack on both axes keeps the saver running, so the limit itself is
    // allowed; kMouseSlack + 20 on one axis ends it.
    EXPECT_TRUE(move(-saver::SaverWindow::kMouseSlack, saver::SaverWindow::kMouseSlack));
    EXPECT_FALSE(move(saver::SaverWindow::kMouseSlack + 20, 0));
    EXPECT_TRUE(saver.Exited(5000));
}

TEST(SaverProcess, PreviewDrawsInsideTheGivenWindowAndEndsWithIt) {
    HostWindow host;
    ASSERT_NE(host.handle, nullptr);
    SaverProcess saver(BuiltSaverPath(), "/p " + host.Number());
    HWND preview = nullptr;
    // Up to 500 tries of 20 ms, about 10 s, for the saver's window to appear as a child of the
    // host.
    for (int attempt = 0; attempt < 500 && !preview; ++attempt) {
        PumpMessages(20);
        preview = FindWindowExA(host.handle, nullptr, saver::SaverWindow::kClassName, nullptr);
    }
    ASSERT_NE(preview, nullptr);
    RECT hostArea{}, previewArea{};
    GetClientRect(host.handle, &hostArea);
    GetClientRect(preview, &previewArea);
    // Client rectangles start at 0,0, so equal right and bottom values mean equal sizes.
    EXPECT_EQ(previewArea.right, hostArea.right);
    EXPECT_EQ(previewArea.bottom, hostArea.bottom);

    // Destroying the host window must end the preview process with exit code 0.
    DestroyWindow(host.handle);
    ASSERT_TRUE(saver.Exited(5000));
    EXPECT_EQ(saver.ExitCode(), 0u);
}

TEST(SaverProcess, SettingsShowTheAboutBoxWithTitleTextAndOk) {
    HostWindow owner;
    const struct {
        std::string arguments;
        HWND owner;
    } cases[] = {{"/c", nullptr}, {"", nullptr}, {"/c:" + owner.Number(), owner.handle}};
    for (const auto& c : cases) {
        SCOPED_TRACE("arguments: " + c.arguments);
        SaverProcess saver(BuiltSaverPath(), c.arguments);
        const HWND box = saver.WaitForWindow([](HWND w) { return WindowText(w) == SAVER_TITLE; });
        ASSERT_NE(box, nullptr);
        // "#32770" is the class of standard dialog boxes.
        EXPECT_EQ(ClassName(box), "#32770");
        EXPECT_EQ(GetWindow(box, GW_OWNER), c.owner);
        const auto labels = ChildTexts(box, "Static");
        EXPECT_TRUE(Contains(labels, SAVER_TITLE));
        EXPECT_TRUE(AnyStartsWith(labels, "A drifting colour gradient"));
        EXPECT_TRUE(Contains(ChildTexts(box, "Button"), "OK"));

        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        ASSERT_TRUE(saver.Exited(5000));
        EXPECT_EQ(saver.ExitCode(), 0u);
    }
}

namespace {

std::string SpecialFolder(int folder) {
    char path[MAX_PATH] = "";
    // TRUE asks the shell to create the folder if it is missing; on failure path stays empty.
    SHGetSpecialFolderPathA(nullptr, path, folder, TRUE);
    return path;
}

// The saver installed as "Saver Test" into a stand-in system folder, with a Start menu group and a
// desktop shortcut in the user's real folders, its uninstall entry and its install log.
class InstalledCopy : public testing::Test {
protected:
    ScratchFolder root{"installed"};
    const std::string system = root / "system";
    const std::string title = "Saver Test";
    const std::string program = system + "\\Saver Test.scr";
    const std::string log = system + "\\Saver Test.log";
    // The process id goes into the group and desktop names, since these live in the user's real
    // folders.
    const std::string unique = std::to_string(GetCurrentProcessId());
    const std::string group = SpecialFolder(CSIDL_PROGRAMS) + "\\Saver Test " + unique;
    const std::string desktopLink = SpecialFolder(CSIDL_DESKTOPDIRECTORY) + "\\Saver Test " + unique + ".lnk";
    const std::string outside = root / "outside\\keep.txt";
    const std::string key = saver::UninstallKeyPath(title);

    void SetUp() override {
        std::filesystem::create_directories(system);
        ASSERT_TRUE(CopyFileA(BuiltSaverPath().c_str(), program.c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(program.c_str(), (system + "\\Saver Test.exe").c_str(), FALSE));
        for (const std::string& file :
             {system + "\\data.bin", group + "\\Run Saver Test.lnk", desktopLink, outside})
            WriteTextFile(file);
        // Besides the installed items, the log lists a file outside the installation twice,
        // plainly and through "..", so the tests can check the uninstaller leaves it alone.
        WriteTextFile(log, LogText({program, system + "\\data.bin", system + "\\Saver Test.exe",
                                    group + "\\Run Saver Test.lnk", "folder", group, desktopLink, outside,
                                    system + "\\..\\outside\\keep.txt"}));
        // The uninstall entry's command is the unquoted program path followed by " u", the form
        // ArgumentsOf is tested on.
        WriteUninstallEntry(key, program + " u");
    }
    // Clears whatever a failed test left in the real Start menu, on the desktop and in the
    // registry; the error_code overloads keep missing items from throwing.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(group, ignored);
        std::filesystem::remove(desktopLink, ignored);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
    }

    // The running program may be deleted at once or, in use, left for the next restart.
    void ExpectEverythingListedRemoved() {
        for (const std::string& path :
             {system + "\\data.bin", system + "\\Saver Test.exe", group, desktopLink, log})
            EXPECT_FALSE(Exists(path)) << path;
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, key));
        // The outside file is named in the log yet must survive.
        EXPECT_TRUE(Exists(outside));
        // The program removing itself may still be in use; then it must be queued for deletion
        // instead.
        if (Exists(program)) {
            EXPECT_TRUE(DeletionPending(program));
        }
    }
};

} // namespace

// With quiet no dialog appears; the process exits by itself with code 0.
TEST_F(InstalledCopy, QuietUninstallRemovesTheInstallationButNothingOutsideItsFolders) {
    SaverProcess saver(program, "u /quiet");
    ASSERT_TRUE(saver.Exited(10000));
    EXPECT_EQ(saver.ExitCode(), 0u);
    ExpectEverythingListedRemoved();
}

TEST_F(InstalledCopy, UninstallAsksFirstAndReportsWhatItDid) {
    {
        SaverProcess saver(program, "u");
        const HWND question = saver.WaitForWindow([&](HWND w) {
            return Contains(ChildTexts(w, "Static"), "Remove Saver Test and all of its components?");
        });
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(WindowText(question), title);
        // Answering No must leave the log, the group and the uninstall key in place.
        PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        ASSERT_TRUE(saver.Exited(5000));
        EXPECT_TRUE(Exists(log));
        EXPECT_TRUE(Exists(group));
        EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, key));
    }
    SaverProcess saver(program, "/U");
    const HWND question = saver.WaitForWindow([&](HWND w) {
        return Contains(ChildTexts(w, "Static"), "Remove Saver Test and all of its components?");
    });
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    // The report is a different window from the question, found by its opening text.
    const HWND report = saver.WaitForWindow([&](HWND w) {
        return w != question && AnyStartsWith(ChildTexts(w, "Static"), "Saver Test has been removed");
    });
    ASSERT_NE(report, nullptr);
    const auto texts = ChildTexts(report, "Static");
    // The report lists the log entries it skipped because they lie outside the screensaver's
    // folders.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
        return t.find("outside the screensaver's folders:\r\n    " + outside) != std::string::npos;
    }));
    PostMessageW(report, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(saver.Exited(5000));
    ExpectEverythingListedRemoved();
}

TEST_F(InstalledCopy, AMissingLogRemovesNothing) {
    DeleteFileA(log.c_str());
    SaverProcess saver(program, "u /quiet");
    ASSERT_TRUE(saver.Exited(10000));
    // With no log the uninstall fails with exit code 1 and removes neither files nor the uninstall
    // key.
    EXPECT_EQ(saver.ExitCode(), 1u);
    EXPECT_TRUE(Exists(system + "\\data.bin"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, key));
}
