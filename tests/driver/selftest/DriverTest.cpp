/*
 * Checks the UI driver at three levels: pure functions (text matching, key names, step parsing,
 * wizard walks), a live Driver acting on the small test program, and the uidriver console program
 * started as a separate process. The DriverTest fixture owns one Driver per test, and StartApp
 * starts the program and waits for its main window, so later calls act on that window as current.
 * Live tests rely on the test program's labels, buttons and exit codes (7 for the Exit button, 3
 * for the close box).
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "tests/driver/Driver.h"
#include "tests/driver/DriverError.h"
#include "tests/driver/Input.h"
#include "tests/driver/Screenshot.h"
#include "tests/driver/Script.h"
#include "tests/driver/Walkthrough.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"

using namespace ss::drive;
using namespace std::chrono_literals;
using ss::test::Exists;
using ss::test::ScratchFolder;
using ss::test::WindowsPathOf;

namespace {

// The test program's path is turned into Windows form so it can be passed to process creation and
// quoted inside step text.
const std::string kTestApp = WindowsPathOf(SS_TESTAPP_EXE);
const std::string kWindow = "Driver Test Window";

// The test window, shown and current.
class DriverTest : public testing::Test {
protected:
    // The arguments go as the first member of the second parameter of Start; the following wait
    // makes the window current before any click or key is sent.
    void StartApp(const std::string& arguments = {}) {
        driver.Start(kTestApp, {arguments, {}});
        driver.WaitForWindow(kWindow);
    }
    Driver driver;
};

TEST(TextMatching, ComparesAsWrittenAndAsShown) {
    struct Case {
        const char* actual;
        const char* wanted;
        Match match;
        bool matches;
    };
    // Each row gives the text a control holds, the text a step asks for, the comparison used and
    // the expected result; the path row passes only through the as-written comparison.
    const Case cases[] = {
        {"&Yes", "&Yes", Match::Exact, true},
        {"&Yes", "Yes", Match::Exact, true},
        {"Yes", "&Yes", Match::Exact, true},
        {"E&xit 7", "Exit 7", Match::Exact, true},
        {"Fish && Chips", "Fish & Chips", Match::Exact, true},
        {"&Yes", "Ye", Match::Exact, false},
        {"&Yes", "Ye", Match::Substring, true},
        {"Cannot create file C:\\a&b", "C:\\a&b", Match::Substring, true},
        {"No", "Yes", Match::Substring, false},
        {"", "", Match::Exact, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextMatches(c.actual, c.wanted, c.match), c.matches) << c.actual << " / " << c.wanted;
    // "&&" gives "&", "&c" gives "c", and the trailing '&' stays because nothing follows it.
    EXPECT_EQ(StripAccelerators("a&&b&c&"), "a&bc&");
}

TEST(KeyNames, NamedKeysAndAltLetters) {
    EXPECT_EQ(ParseKey("Enter").virtualKey, static_cast<UINT>(VK_RETURN));
    EXPECT_EQ(ParseKey("esc").virtualKey, static_cast<UINT>(VK_ESCAPE));
    EXPECT_EQ(ParseKey("TAB").virtualKey, static_cast<UINT>(VK_TAB));
    EXPECT_FALSE(ParseKey("Space").alt);
    const Key altN = ParseKey("Alt+n");
    EXPECT_EQ(altN.virtualKey, static_cast<UINT>('N'));
    EXPECT_TRUE(altN.alt);
    // The keys rejected are an empty key, an unknown name, Alt+ followed by no letter, by two
    // letters or by a non-letter, and any modifier other than Alt.
    for (const char* bad : {"", "Return", "Alt+", "Alt+NN", "Alt+?", "Ctrl+C"})
        EXPECT_THROW(ParseKey(bad), DriverError) << bad;
}

TEST(ScriptParsing, SkipsCommentsAndRejectsBadSteps) {
    // The comment and the blank line are dropped and the spaces around the verb and argument are
    // trimmed, so five lines give three steps; "exit" keeps an empty argument.
    const auto steps = ParseSteps({"# a comment", "", "  wait  Setup  ", "list", "exit"});
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].verb, "wait");
    EXPECT_EQ(steps[0].argument, "Setup");
    EXPECT_EQ(steps[2].argument, "");
    // Verbs that need an argument are refused without one, "list" and "close" are refused with
    // one, and an unknown verb is refused.
    for (const char* bad : {"jump Setup", "wait", "click", "focus", "list everything", "close now"})
        EXPECT_THROW(ParseSteps({bad}), DriverError) << bad;
}

// The walk visits the pages of the documents there are, each page reached by the button the page before
// shows, and leaves the default-screensaver box as asked; pages it does not pass are refused.
TEST(WizardWalkthrough, PagesOfTheDocumentsThereAreEachReachedFromThePageBefore) {
    WizardPlan plan{.title = "My Saver", .before = "Read me first"};
    std::vector<std::string> pages;
    for (const PageSteps& page : Walkthrough(plan)) pages.push_back(page.page);
    // The plan names no license or after document, so the walk has no page for either.
    EXPECT_EQ(pages,
              (std::vector<std::string>{"question", "welcome", "before", "ready", "finish", "finished"}));
    // Leaving a page means clicking its button and then checking the next page by its Next button
    // and a part of its document.
    EXPECT_EQ(WalkSteps(plan, "welcome", "before"),
              (std::vector<std::string>{"click Next >", "expect &Next >", "expect-part Read me first"}));
    EXPECT_EQ(WalkSteps(plan, "ready", "finish").front(), "click Install");
    EXPECT_EQ(WalkSteps(plan, "finish", "finished"), (std::vector<std::string>{"click Finish", "exit 0"}));
    plan.license = "";
    plan.setDefault = false;
    EXPECT_EQ(WalkSteps(plan, "license", "before").front(), "click Yes");
    EXPECT_EQ(WalkSteps(plan, "finish", "finished").front(), "click Set as Windows default Screen Saver.");

    // A target page the plan does not reach is refused, and so is a step backwards from ready to
    // welcome.
    EXPECT_THROW(WalkSteps(plan, "", "after"), DriverError);
    EXPECT_THROW(WalkSteps(plan, "ready", "welcome"), DriverError);
    WizardWalk walk(plan);
    // Expand replaces each "page" line with the steps from the page the walk last reached to the
    // one named, starting from the empty page, and passes other lines through unchanged.
    EXPECT_EQ(walk.Expand({"page question", "list", "page welcome"}),
              Then(Then(WalkSteps(plan, "", "question"), {"list"}), WalkSteps(plan, "question", "welcome")));
    EXPECT_THROW(WizardWalk(WizardPlan{}).Expand({"page question"}), DriverError) << "no title";
}

TEST_F(DriverTest, WaitsForALateWindowAndReadsItsControls) {
    // With a 700 ms delay the window is not there at once, so the wait has to keep looking; the
    // substring match accepts a part of the caption.
    driver.Start(kTestApp, {"--delay 700", {}});
    driver.WaitForWindow("Test Win", Match::Substring);
    const auto controls = ChildControls(driver.Current());
    // The label and four buttons come back in the order the test program creates them, so the
    // label is first and "&Yes" is second.
    ASSERT_EQ(controls.size(), 5u);
    EXPECT_EQ(controls[0].className, "Static");
    EXPECT_EQ(controls[0].text, "Ready");
    EXPECT_EQ(controls[1].className, "Button");
    EXPECT_EQ(controls[1].text, "&Yes");
    EXPECT_EQ(driver.Describe(), "window \"Driver Test Window\" (DriverTestApp)\n"
                                 "  Static \"Ready\"\n  Button \"&Yes\"\n  Button \"No\"\n"
                                 "  Button \"&Ask\"\n  Button \"E&xit 7\"\n");
    EXPECT_EQ(driver.SeenWindows(), std::vector<std::string>{kWindow});
}

TEST_F(DriverTest, ClicksButtonsByTextWithAndWithoutAccelerator) {
    StartApp();
    // "Yes" and "&Yes" both find the same button, because the texts are compared with their
    // accelerator marks stripped.
    for (const auto& [button, label] :
         {std::pair{"Yes", "Yes clicked"}, {"No", "No clicked"}, {"&Yes", "Yes clicked"}}) {
        driver.ClickButton(button);
        driver.WaitForText(label);
    }
    driver.ClickButton("Exit 7");
    EXPECT_EQ(driver.WaitForExit(), 7u);
}

TEST_F(DriverTest, KeysReachTheFocusedControl) {
    const std::vector<std::vector<std::string>> cases = {
        {"focus &Yes", "key Enter", "expect Yes clicked"},
        {"key Esc", "expect No clicked"},
        {"key Tab", "focus No", "key Space", "expect No clicked"},
        // Ask opens a modal box whose default button is Yes.
        {"key Tab", "focus No", "key Tab", "focus Ask", "key Space", "wait Question", "focus Yes",
         "key Enter", "gone", "wait Driver Test Window", "expect Answer Yes"},
    };
    // Each case starts the program anew, so the label begins at "Ready" and focus begins on the
    // Yes button.
    for (const auto& steps : cases) {
        StartApp();
        std::ostringstream log;
        EXPECT_TRUE(RunSteps(driver, ParseSteps(steps), log)) << log.str();
    }
}

TEST_F(DriverTest, AltLetterPressesTheMarkedButton) {
    StartApp();
    // X is the marked letter of "E&xit 7", so the program ends with code 7.
    driver.PressKey("Alt+X");
    EXPECT_EQ(driver.WaitForExit(), 7u);
}

TEST_F(DriverTest, ModalBoxDoesNotHoldTheDriver) {
    StartApp();
    driver.ClickButton("Ask"); // the box's own message loop runs until it is answered
    driver.WaitForWindow("Question");
    driver.WaitForText("Do you agree?");
    driver.ClickButton("No");
    driver.WaitUntilGone();
    driver.WaitForWindow(kWindow);
    driver.WaitForText("Answer No");
    // Both captions are recorded, in the order the windows were found.
    EXPECT_EQ(driver.SeenWindows(), (std::vector<std::string>{kWindow, "Question"}));
}

TEST_F(DriverTest, CloseBoxEndsTheProgramWithItsExitCode) {
    StartApp();
    driver.CloseWindow();
    driver.WaitUntilGone();
    EXPECT_EQ(driver.WaitForExit(), 3u);
}

TEST_F(DriverTest, ProgramWithoutWindowReportsItsExitCode) {
    driver.Start(kTestApp, {"--exit 42", {}});
    EXPECT_EQ(driver.WaitForExit(), 42u);
    // The program showed nothing, so the wait below has to fail, and the error message gives the
    // exit code.
    EXPECT_TRUE(driver.SeenWindows().empty());
    try {
        driver.WaitForWindow(kWindow);
        FAIL() << "a window of an ended program was found";
    } catch (const DriverError& error) {
        EXPECT_STREQ(error.what(),
                     "the program ended (exit code 42) without showing a window \"Driver Test Window\"");
    }
}

TEST_F(DriverTest, TimeoutsFireAndSayWhatWasThere) {
    StartApp();
    driver.SetTimeout(300ms);
    // The lambda checks that the error contains the expected text and that at least the full 300
    // ms passed, so no step gives up early.
    const auto expectFailure = [](auto step, const std::string& message) {
        const auto started = std::chrono::steady_clock::now();
        try {
            step();
            ADD_FAILURE() << "no timeout; expected: " << message;
        } catch (const DriverError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    };
    expectFailure([&] { driver.WaitForWindow("Nothing"); },
                  "no window \"Nothing\" appeared; visible windows: \"Driver Test Window\"");
    expectFailure([&] { driver.ClickButton("Maybe"); },
                  "no enabled button \"Maybe\"; window \"Driver Test Window\"");
    expectFailure([&] { driver.WaitForText("Done"); }, "no text \"Done\" shown;");
    expectFailure([&] { driver.WaitUntilGone(); }, "the window is still there;");
    // A wait for exit that runs out kills the program, which the next check confirms.
    expectFailure([&] { driver.WaitForExit(); },
                  "the program still runs; visible windows: \"Driver Test Window\"; killed it");
    EXPECT_FALSE(driver.ProgramRunning());
}

TEST_F(DriverTest, HangingProgramIsKilledAfterTheTimeout) {
    // With --hang the program shows no window and never ends, so only the kill after the timeout
    // stops it.
    driver.Start(kTestApp, {"--hang", {}});
    driver.SetTimeout(300ms);
    EXPECT_THROW(driver.WaitForExit(), DriverError);
    EXPECT_FALSE(driver.ProgramRunning());
}

TEST_F(DriverTest, ScreenshotIsABitmapOfTheWindow) {
    StartApp();
    const ScratchFolder folder("driver");
    const std::string path = folder / "shot.bmp";
    SaveScreenshot(driver.Current(), path);
    RECT area;
    GetWindowRect(driver.Current(), &area);

    std::ifstream in(path, std::ios::binary);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    // The file header and then the info header are read from the start of the file; a short file
    // leaves the stream failed.
    in.read(reinterpret_cast<char*>(&file), sizeof file).read(reinterpret_cast<char*>(&info), sizeof info);
    ASSERT_TRUE(in);
    EXPECT_EQ(file.bfType, 0x4D42);
    EXPECT_EQ(info.biWidth, area.right - area.left);
    EXPECT_EQ(info.biHeight, area.bottom - area.top);
    EXPECT_EQ(info.biBitCount, 24);
    // The pixel bytes, biSizeImage of them, are read straight after the two headers.
    std::vector<unsigned char> pixels(info.biSizeImage);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    ASSERT_TRUE(in);
    // A picture whose bytes are all equal counts as blank.
    const auto distinct = [&] {
        for (unsigned char byte : pixels)
            if (byte != pixels.front()) return true;
        return false;
    };
    EXPECT_TRUE(distinct()) << "a blank picture: the window was not captured";
}

TEST(ScriptRun, PrintsWhatItSeesAndStopsAtTheFirstFailure) {
    Driver driver(2s);
    std::ostringstream out;
    // The run stops at "click Never" once its 300 ms timeout is spent, so RunSteps returns false
    // and "close" never appears in the log.
    EXPECT_FALSE(
        RunSteps(driver,
                 ParseSteps({"start \"" + kTestApp + "\" --delay 100", "wait Driver Test Window", "list",
                             "click &Yes", "expect Yes clicked", "timeout 300", "click Never", "close"}),
                 out));
    const std::string log = out.str();
    EXPECT_NE(log.find("> wait Driver Test Window\n  window \"Driver Test Window\"\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("> list\n  window \"Driver Test Window\" (DriverTestApp)\n    Static \"Ready\"\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("> click Never\n  FAILED: no enabled button \"Never\""), std::string::npos) << log;
    EXPECT_EQ(log.find("> close"), std::string::npos) << log;
}

TEST(ConsoleProgram, ExitCodeTellsHowTheScriptWent) {
    // The whole start step is one quoted argument of uidriver, with the quotes around the path
    // escaped inside it.
    const std::string start = "\"start \\\"" + kTestApp + "\\\"\"";
    const ScratchFolder folder("driver");
    const std::string script = folder / "script.txt";
    // The file's steps run after those given as arguments, and "key Alt+X" ends the program with
    // 7.
    std::ofstream(script) << "# steps of a file, after those of the arguments\nwait Driver Test Window\n\n"
                             "key Alt+X\nexit 7\n";
    struct Case {
        std::string arguments;
        DWORD exitCode;
    };
    // Expected codes: 0 when every step passes, 1 when a step fails or the program is left
    // running, and 2 for an unknown step, an unreadable script or no steps at all.
    const Case cases[] = {
        {start + " \"wait Driver Test Window\" \"click Exit 7\" \"exit 7\"", 0},
        {start + " \"wait Driver Test Window\" close \"exit 4\"", 1}, // it ends with 3
        {start + " \"wait Driver Test Window\"", 1},                  // left running
        {start + " \"timeout 300\" \"wait Another Window\"", 1},
        {start + " --script \"" + script + "\"", 0},
        {start + " \"frobnicate\"", 2},
        {"--script \"" + script + ".missing\"", 2},
        {"", 2},
    };
    for (const Case& c : cases) {
        Process program = Process::Start(WindowsPathOf(SS_UIDRIVER_EXE), {c.arguments, {}});
        EXPECT_EQ(program.WaitForExit(60s), c.exitCode) << c.arguments;
    }

    const std::string shot = folder / "failure.bmp";
    // "expect Gone" fails after the 300 ms timeout, and the failure is meant to leave a bitmap at
    // the given path.
    Process failing = Process::Start(WindowsPathOf(SS_UIDRIVER_EXE),
                                     {"--shot-on-failure \"" + shot + "\" " + start +
                                          " \"timeout 300\" \"wait Driver Test Window\" \"expect Gone\"",
                                      {}});
    EXPECT_EQ(failing.WaitForExit(60s), 1u);
    EXPECT_TRUE(Exists(shot)) << "no screenshot of the failure";
}

// --stdin: each step is answered before the next is sent, so the script on the other end can act in
// between; a line that is no step is answered too.
TEST(ConsoleProgram, StepsFromStandardInputAreAnsweredOneByOne) {
    // Both pipes are created inheritable so the child receives its ends; the parent's own ends are
    // made non-inheritable just below, so the child does not hold them.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE inRead, inWrite, outRead, outWrite;
    ASSERT_TRUE(CreatePipe(&inRead, &inWrite, &inheritable, 0));
    ASSERT_TRUE(CreatePipe(&outRead, &outWrite, &inheritable, 0));
    ss::UniqueHandle childIn(inRead), input(inWrite), output(outRead), childOut(outWrite);
    SetHandleInformation(input.get(), HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(output.get(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn.get();
    startup.hStdOutput = startup.hStdError = childOut.get();
    std::string command = "\"" + WindowsPathOf(SS_UIDRIVER_EXE) + "\" --stdin";
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                               &started));
    ss::UniqueHandle process(started.hProcess), thread(started.hThread);
    // Closing the child's ends in this process lets ReadFile fail once uidriver exits, instead of
    // blocking forever.
    childIn.reset();
    childOut.reset();

    // Sends one line and reads up to the answer.
    std::string heard;
    const auto send = [&](const std::string& line) {
        const std::string text = line + "\n";
        DWORD count = 0;
        WriteFile(input.get(), text.data(), static_cast<DWORD>(text.size()), &count, nullptr);
        // The answer is read one byte at a time until "ok" or "failed" ends it, and carriage
        // returns are dropped.
        for (char c;
             heard.find("ok\n") == std::string::npos && heard.find("failed\n") == std::string::npos;) {
            if (!ReadFile(output.get(), &c, 1, &count, nullptr) || count == 0) return std::string("(ended)");
            if (c != '\r') heard += c;
        }
        // The answer is returned and the buffer is emptied for the next line.
        return std::exchange(heard, {});
    };
    EXPECT_NE(send("start \"" + kTestApp + "\"").find("ok\n"), std::string::npos);
    EXPECT_NE(send("wait Driver Test Window").find("ok\n"), std::string::npos);
    // A line that is no step is still answered with "failed", after which uidriver stops reading
    // and exits with 1.
    const std::string unknown = send("frobnicate");
    EXPECT_NE(unknown.find("unknown step"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("failed\n"), std::string::npos) << unknown;
    EXPECT_EQ(WaitForSingleObject(process.get(), 60000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    EXPECT_EQ(code, 1u);
}

} // namespace
