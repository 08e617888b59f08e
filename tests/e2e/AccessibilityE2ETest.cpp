// The real setup program read from another process as a screen reader reads it (MSAA): on every page of
// the wizard the texts it paints, as the form description lays them out; the progress while copying; the
// check box; the start question; and where the keyboard is after each page change.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "install/WizardPages.h"
#include "platform/ui/Caption.h"
#include "platform/ui/Component.h"
#include "resources/FormMain.h"
#include "tests/driver/Walkthrough.h"
#include "tests/support/AccessibleReader.h"
#include "tests/support/SetupRun.h"
#include "tests/support/WindowText.h"

using namespace ss;
using namespace ss::e2e;
using namespace ss::test;

namespace {

const std::string kTitle = "Read & Hear";
const char* const kEntry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Read & Hear";

PackageDescription Package() {
    PackageDescription package;
    package.header.Title = kTitle;
    package.header.LicenseFile = "License.txt";
    package.header.BeforeFile = "Before.txt";
    package.header.AfterFile = "After.txt";
    package.documents = {{Document::License, PackageContent::Bytes("Licence.\r\n")},
                         {Document::Before, PackageContent::Bytes("Before.\r\n")},
                         {Document::After, PackageContent::Bytes("After.\r\n")}};
    // Large enough for the bar to pass through every percent.
    package.files = {{kTitle + ".scr", PackageContent::Bytes(std::string(2 << 20, 'S'))}};
    return package;
}

// The walk through the wizard, each page told by its document.
const drive::WizardPlan kPlan{kTitle, "Licence.", "Before.", "After."};

// What the wizard paints on `page`: each label of the form description on the notebook pages that page
// shows, the title put in, the page's own title and description in the header.
std::vector<std::string> PaintedTexts(int page) {
    const WizardDocuments documents{true, true, true};
    const PageView view = ViewOfPage(page, documents);
    const ui::FormDesc& form = FormMainDesc();
    const auto find = [&](const char* name) {
        return std::ranges::find_if(
            form.components, [&](const ui::ComponentDesc& c) { return name && std::string(c.name) == name; });
    };
    const auto shown = [&](const ui::ComponentDesc& label) {
        for (const ui::ComponentDesc* c = &label; c->parent; c = &*find(c->parent)) {
            const std::string parent = c->parent;
            const char* active = parent == "Notebook1"   ? view.notebook1
                                 : parent == "Notebook2" ? view.notebook2
                                 : parent == "Notebook3" ? view.notebook3
                                                         : nullptr;
            if (!c->visible || (active && std::string(c->page) != active)) return false;
        }
        return true;
    };
    std::vector<std::string> texts;
    for (const ui::ComponentDesc& c : form.components) {
        if (std::string(c.type->name) != "TLabel" || !shown(c)) continue;
        const std::string name = c.name;
        const std::string caption = name == "LabelTitle"  ? PageTitles.at(page)
                                    : name == "LabelDesc" ? PageDescriptions.at(page)
                                                          : (c.caption ? c.caption : "");
        std::string text = ui::ShownCaption(caption);
        if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, kTitle);
        if (text.find_first_not_of(' ') != std::string::npos) texts.push_back(text);
    }
    std::ranges::sort(texts);
    return texts;
}

std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::ranges::sort(texts);
    return texts;
}

HWND ChildOfClass(HWND window, const char* className) {
    for (HWND child : DescendantWindows(window))
        if (ClassName(child) == className) return child;
    return nullptr;
}

std::string WithoutMarks(const std::string& text) {
    return ui::ShownCaption(text);
}

// Value changes of the program's windows, delivered out of context to this thread.
class ValueEvents {
public:
    explicit ValueEvents(DWORD processId) {
        seen_ = this;
        hook_ = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, Record,
                                processId, 0, WINEVENT_OUTOFCONTEXT);
    }
    ~ValueEvents() {
        UnhookWinEvent(hook_);
        seen_ = nullptr;
    }
    ValueEvents(const ValueEvents&) = delete;
    ValueEvents& operator=(const ValueEvents&) = delete;

    // Pumps this thread's messages until `done` holds or the time is up.
    template <class Done> void PumpUntil(Done done, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            Sleep(5);
        }
    }
    const std::vector<HWND>& Windows() const { return windows_; }

private:
    static void CALLBACK Record(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
        if (seen_ && object == OBJID_CLIENT) seen_->windows_.push_back(window);
    }
    static inline ValueEvents* seen_ = nullptr;
    HWINEVENTHOOK hook_ = nullptr;
    std::vector<HWND> windows_;
};

class AccessibilityE2E : public testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntry);
        run_.Start();
    }
    void TearDown() override {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntry);
        CoUninitialize();
    }

    bool Steps(const std::vector<std::string>& lines) { return run_.Steps(lines); }

    // The keyboard is on a visible control of the wizard.
    void ExpectFocusInside(HWND wizard, int page) {
        GUITHREADINFO info{sizeof(info)};
        GetGUIThreadInfo(GetWindowThreadProcessId(wizard, nullptr), &info);
        EXPECT_TRUE(info.hwndFocus && IsChild(wizard, info.hwndFocus) && IsWindowVisible(info.hwndFocus))
            << "page " << page;
    }

    SetupRun run_{"a11y", WithPackage(Package()), std::chrono::seconds(30)};
    drive::Driver& driver_ = run_.Driver();
};

} // namespace

TEST_F(AccessibilityE2E, EveryPageReadsWhatItPaintsAndTheProgressAndTheCheckBoxAreRead) {
    // The start question: a dialog named by its caption, its question and both buttons readable.
    const HWND question = driver_.WaitForWindow("Information");
    const AccessibleWindow dialog = ReadAccessible(question);
    EXPECT_EQ(dialog.self.role, ROLE_SYSTEM_DIALOG);
    EXPECT_EQ(dialog.self.name, "Information");
    std::vector<std::string> questionTexts;
    for (HWND child : DescendantWindows(question)) {
        // The question is shown as written; the buttons' names may keep their accelerator marks.
        const std::string name = ReadAccessible(child).self.name;
        questionTexts.push_back(name);
        questionTexts.push_back(WithoutMarks(name));
    }
    for (const std::string& text : {"This will install " + kTitle + ". Do you wish to continue?",
                                    std::string("Yes"), std::string("No")})
        EXPECT_NE(std::ranges::find(questionTexts, text), questionTexts.end())
            << text << " not among: " << testing::PrintToString(questionTexts);
    ASSERT_TRUE(Steps(drive::WalkSteps(kPlan, "question", "welcome"))) << run_.Log();
    const HWND wizard = driver_.Current();

    // Page by page along the walk, the wizard's pages numbered from the welcome page on: question,
    // welcome, then the next page's steps from each page.
    const std::vector<drive::PageSteps> walk = drive::Walkthrough(kPlan);
    for (int page = 0; page <= 4; ++page) {
        const drive::PageSteps& next = walk[static_cast<size_t>(page) + 2];
        EXPECT_EQ(Sorted(StaticTexts(wizard)), PaintedTexts(page)) << "page " << page;
        ExpectFocusInside(wizard, page);
        if (next.page != "after") {
            ASSERT_TRUE(Steps(next.steps)) << run_.Log();
            continue;
        }
        // The copy: the bar's value rises, each whole percent announced once. The bar counts the files' bytes
        // against all that is left of the package, names and sizes too, so it ends just short of 100%.
        const HWND bar = ChildOfClass(wizard, "TTeThemeProgressBar");
        ASSERT_TRUE(bar);
        EXPECT_EQ(ReadAccessible(bar).self.role, ROLE_SYSTEM_PROGRESSBAR);
        EXPECT_EQ(ReadAccessible(bar).self.name, "Progress");
        ValueEvents events(driver_.ProcessId());
        // The events wait in this thread's queue meanwhile.
        ASSERT_TRUE(Steps(next.steps)) << run_.Log();
        events.PumpUntil([] { return false; }, std::chrono::seconds(1));
        EXPECT_EQ(ReadAccessible(bar).self.value, "99%");
        const size_t announced = std::ranges::count(events.Windows(), bar);
        EXPECT_GE(announced, 90u) << "a value change for nearly every percent";
        EXPECT_LE(announced, 100u) << "never more than one per percent";
    }

    // The last page: the check box, read and ticked as a user would, then left unticked.
    EXPECT_EQ(Sorted(StaticTexts(wizard)), PaintedTexts(5));
    const HWND box = ChildOfClass(wizard, "TTeThemeCheckBox");
    ASSERT_TRUE(box);
    const AccessibleElement before = ReadAccessible(box).self;
    EXPECT_EQ(before.role, ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_EQ(before.name, "Set as Windows default Screen Saver.");
    ASSERT_TRUE(Steps({"click Set as Windows default Screen Saver."})) << run_.Log();
    ValueEvents pump(driver_.ProcessId());
    pump.PumpUntil([&] { return (ReadAccessible(box).self.state ^ before.state) & STATE_SYSTEM_CHECKED; },
                   std::chrono::seconds(5));
    EXPECT_NE(ReadAccessible(box).self.state & STATE_SYSTEM_CHECKED, before.state & STATE_SYSTEM_CHECKED);
    if (ReadAccessible(box).self.state & STATE_SYSTEM_CHECKED) {
        ASSERT_TRUE(Steps({"click Set as Windows default Screen Saver."})) << run_.Log();
    }
    EXPECT_TRUE(Steps({"click Finish", "exit 0"})) << run_.Log();
}

TEST_F(AccessibilityE2E, TheMiddleOfALabelIsThatLabel) {
    ASSERT_TRUE(Steps(drive::WalkSteps(kPlan, "", "welcome"))) << run_.Log();
    const HWND wizard = driver_.Current();
    bool tested = false;
    for (HWND child : DescendantWindows(wizard)) {
        if (!IsWindowVisible(child)) continue;
        for (const AccessibleElement& e : ReadAccessible(child).elements) {
            const POINT centre{(e.location.left + e.location.right) / 2,
                               (e.location.top + e.location.bottom) / 2};
            EXPECT_EQ(HitTest(child, centre).name, e.name);
            tested = true;
        }
    }
    EXPECT_TRUE(tested);
    EXPECT_TRUE(Steps({"click Cancel", "wait Confirm", "click Yes", "exit 0"})) << run_.Log();
}
