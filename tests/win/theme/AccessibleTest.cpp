// What a screen reader reads of our windows through MSAA: the labels painted without windows, in reading
// order and as shown; our own progress bar and check box with their roles, values and states; the events
// that announce changes; an object that outlives its window; and answers that fail without leaving the
// object.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/theme/ThemeCheckBox.h"
#include "platform/theme/ThemeProgressBar.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Notebook.h"
#include "platform/ui/Panel.h"
#include "tests/support/AccessibleReader.h"
#include "tests/win/theme/SampleForm.h"

using namespace ss;
using namespace ss::ui;
using ss::test::AccessibleElement;
using ss::test::ReadAccessible;

namespace {

// Keeps the names in the order the reader returned them, so the expectations below check reading
// order too.
std::vector<std::string> Names(const std::vector<AccessibleElement>& elements) {
    std::vector<std::string> names;
    for (const AccessibleElement& e : elements) names.push_back(e.name);
    return names;
}

// WinEvents of this process, delivered out of context through this thread's messages.
class EventLog {
public:
    // log_ is static because the hook callback gets no context pointer. Only one EventLog may live
    // at a time, since a second would take over log_ and the first's destructor would clear it.
    EventLog() {
        log_ = this;
        // The range from EVENT_OBJECT_STATECHANGE to EVENT_OBJECT_VALUECHANGE also takes in
        // EVENT_OBJECT_NAMECHANGE. With this process only and out-of-context delivery, Record runs
        // on this thread while it pumps messages.
        hook_ = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, Record,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~EventLog() {
        UnhookWinEvent(hook_);
        log_ = nullptr;
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    struct Event {
        DWORD event;
        HWND window;
        LONG child;
    };
    // Out-of-context events arrive as messages, so Take pumps this thread's queue twenty times
    // with 5 ms pauses, about 100 ms. It then hands back what was recorded and leaves the list
    // empty.
    std::vector<Event> Take() {
        MSG msg;
        for (int i = 0; i < 20; ++i) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            Sleep(5);
        }
        return std::exchange(events_, {});
    }
    // Counts one event type for one window. Other events the hook's range caught are ignored here.
    static size_t Count(const std::vector<Event>& events, DWORD event, HWND window) {
        return std::ranges::count_if(events,
                                     [&](const Event& e) { return e.event == event && e.window == window; });
    }

private:
    static void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                                DWORD) {
        // Only events about the client object are kept. child names the part inside it, with
        // CHILDID_SELF for the window itself.
        if (log_ && object == OBJID_CLIENT) log_->events_.push_back({event, window, child});
    }
    static inline EventLog* log_ = nullptr;
    HWINEVENTHOOK hook_ = nullptr;
    std::vector<Event> events_;
};

class Accessible : public testing::Test {
protected:
    Application app_; // with COM, which the reader needs
    Form form_{theme::test::SampleForm()};
};

} // namespace

TEST_F(Accessible, LabelsAreReadAsShownInReadingOrderAndOnlyWhereTheyAre) {
    form_.Show();
    auto& panel = form_.Find<Panel>("Panel2");
    const std::vector<AccessibleElement> header = ReadAccessible(panel.Handle()).elements;
    // The picture beside them is not announced.
    EXPECT_EQ(Names(header),
              (std::vector<std::string>{"License Agreement",
                                        "Please read the following important information before "
                                        "continuing."}));
    for (const AccessibleElement& e : header) {
        EXPECT_EQ(e.role, ROLE_SYSTEM_STATICTEXT);
        EXPECT_TRUE(e.state & STATE_SYSTEM_READONLY);
    }

    // The notebook page: its two labels, "&&" read as "&"; its windows (memo, check box, bar) are objects of
    // their own, not duplicated as texts of the page.
    auto& label7 = form_.Find<Label>("Label7");
    // The notebook page is reached as the check box's parent window.
    const HWND page = GetParent(form_.Find<theme::ThemeCheckBox>("cbSetDefault").Handle());
    const test::AccessibleWindow read = ReadAccessible(page);
    EXPECT_EQ(Names(read.elements),
              (std::vector<std::string>{label7.Caption(), "C:\\WINDOWS\\system32\\My Saver.scr  (& more)"}));

    // Placed above the others, a label is read first; hidden, or blank, it is not read.
    auto& fileName = form_.Find<Label>("LabelFileName");
    // Moved above Label7, LabelFileName is read first: reading order follows position on screen,
    // not creation order.
    fileName.SetBounds({40, 60, 300, 70});
    EXPECT_EQ(Names(ReadAccessible(page).elements).front(), "C:\\WINDOWS\\system32\\My Saver.scr  (& more)");
    fileName.SetVisible(false);
    EXPECT_EQ(Names(ReadAccessible(page).elements), std::vector<std::string>{label7.Caption()});
    fileName.SetVisible(true);
    // A caption of spaces only counts as blank, like a hidden label.
    fileName.SetCaption("        ");
    EXPECT_EQ(Names(ReadAccessible(page).elements), std::vector<std::string>{label7.Caption()});
    label7.SetCaption("");
    // With one label blank and the other emptied, the page has no text parts at all.
    EXPECT_EQ(ReadAccessible(page).elements.size(), 0u);
}

TEST_F(Accessible, ALabelIsFoundWhereItIsOnTheScreenAndItsChangesAreAnnounced) {
    form_.Show();
    auto& title = form_.Find<Label>("LabelTitle");
    auto& panel = form_.Find<Panel>("Panel2");
    const AccessibleElement read = ReadAccessible(panel.Handle()).elements.at(0);
    // The reader's location is in screen coordinates, so the label's rectangle in the panel is
    // converted with ClientToScreen before the centres are compared. Both centres use the same
    // integer halving.
    POINT centre{(read.location.left + read.location.right) / 2,
                 (read.location.top + read.location.bottom) / 2};
    POINT expected{(title.BoundsRect().left + title.BoundsRect().right) / 2,
                   (title.BoundsRect().top + title.BoundsRect().bottom) / 2};
    ClientToScreen(panel.Handle(), &expected);
    EXPECT_EQ(centre.x, expected.x);
    EXPECT_EQ(centre.y, expected.y);
    // Hit testing at that screen point must land on the same label.
    EXPECT_EQ(test::HitTest(panel.Handle(), centre).name, "License Agreement");

    EventLog events;
    title.SetCaption("Information");
    const auto seen = events.Take();
    // ASSERT here guarantees that the find below points at a real event, not past the end.
    ASSERT_EQ(EventLog::Count(seen, EVENT_OBJECT_NAMECHANGE, panel.Handle()), 1u);
    // Child 1 is the panel's first part, the title label; a child of 0 would announce the whole
    // panel.
    EXPECT_EQ(std::ranges::find(seen, EVENT_OBJECT_NAMECHANGE, &EventLog::Event::event)->child, 1);
    EXPECT_EQ(ReadAccessible(panel.Handle()).elements.at(0).name, "Information");
}

TEST_F(Accessible, TheProgressBarReadsItsPercentageAndAnnouncesEachWholePercentOnce) {
    auto& bar = form_.Find<theme::ThemeProgressBar>("ProgressBar1");
    form_.Show();
    const test::AccessibleWindow read = ReadAccessible(bar.Handle());
    EXPECT_EQ(read.self.role, ROLE_SYSTEM_PROGRESSBAR);
    EXPECT_EQ(read.self.name, "Progress");
    EXPECT_EQ(read.self.value, "62%");

    EventLog events;
    // Setting 0 first and draining the log leaves only the loop's events to count.
    bar.SetPosition(0);
    events.Take();
    // A thousand single steps must give exactly 100 value changes, one per whole percent. So the
    // bar announces only when its rounded percentage changes, not on every position.
    for (int position = 1; position <= 1000; ++position) bar.SetPosition(position);
    EXPECT_EQ(EventLog::Count(events.Take(), EVENT_OBJECT_VALUECHANGE, bar.Handle()), 100u);
    EXPECT_EQ(ReadAccessible(bar.Handle()).self.value, "100%");
}

TEST_F(Accessible, TheCheckBoxReadsAsACheckBoxThatFollowsItsState) {
    auto& box = form_.Find<theme::ThemeCheckBox>("cbSetDefault");
    form_.Show();
    const test::AccessibleWindow read = ReadAccessible(box.Handle());
    EXPECT_EQ(read.self.role, ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_EQ(read.self.name, "Set as Windows default Screen Saver.");
    EXPECT_TRUE(read.self.state & STATE_SYSTEM_CHECKED);

    EventLog events;
    // One click clears the check and must send exactly one state change.
    box.Click();
    EXPECT_EQ(EventLog::Count(events.Take(), EVENT_OBJECT_STATECHANGE, box.Handle()), 1u);
    EXPECT_FALSE(ReadAccessible(box.Handle()).self.state & STATE_SYSTEM_CHECKED);
}

TEST_F(Accessible, AnObjectHeldAfterItsWindowIsGoneAnswersNotConnected) {
    // The form lives on the heap so it can be destroyed while the object obtained from its panel
    // is still held.
    auto form = std::make_unique<Form>(theme::test::SampleForm());
    form->Show();
    const HWND panel = form->Find<Panel>("Panel2").Handle();
    ComPtr<IAccessible> held;
    ASSERT_EQ(AccessibleObjectFromWindow(panel, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(held.GetAddressOf())),
              S_OK);
    // Destroying the form destroys the panel window, but held keeps its own reference to the
    // accessible object.
    form.reset();
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    // The held object reports that it lost its window instead of answering from the destroyed
    // form.
    EXPECT_EQ(held->get_accName(self, &name), CO_E_OBJNOTCONNECTED);
    long count = -1;
    EXPECT_EQ(held->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
}

namespace {

// A window whose answers fail the way running out of memory makes them fail.
class FailingSource : public AccessibleSource {
public:
    // A later test's registration fails because the class already exists, and CreateWindowA then
    // uses the existing class; the result is not checked.
    FailingSource() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = "FailingAccessibleSource";
        RegisterClassA(&windowClass);
        // this is passed as the creation parameter so Procedure can store it at WM_NCCREATE,
        // before WM_GETOBJECT can arrive.
        window_ = CreateWindowA("FailingAccessibleSource", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                GetModuleHandleW(nullptr), this);
    }
    ~FailingSource() {
        DestroyWindow(window_);
        // The window goes first, then DisconnectAccessible cuts any object a reader still holds
        // off from this source before it is destroyed.
        DisconnectAccessible();
    }
    HWND Handle() const { return window_; }

    // bad_alloc must reach the reader as E_OUTOFMEMORY and any other exception as E_FAIL, as the
    // test below checks.
    std::optional<std::wstring> AccessibleName() override { throw std::bad_alloc(); }
    std::vector<AccessiblePart> AccessibleParts() override { throw std::runtime_error("no parts"); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(
                window, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        // Messages before WM_NCCREATE find no pointer stored, so source is null and they go to
        // DefWindowProcW.
        auto* source = reinterpret_cast<FailingSource*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // WM_GETOBJECT is how AccessibleObjectFromWindow asks this window for its object.
        if (message == WM_GETOBJECT && source) return source->ServeAccessible(window, wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
};

} // namespace

TEST_F(Accessible, AnAnswerThatFailsIsAnErrorToTheReaderNotAnExceptionInItsCode) {
    FailingSource source;
    ComPtr<IAccessible> object;
    ASSERT_EQ(AccessibleObjectFromWindow(source.Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible),
                                         reinterpret_cast<void**>(object.GetAddressOf())),
              S_OK);
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(self, &name), E_OUTOFMEMORY);
    long count = -1;
    // AccessibleParts throws runtime_error, so counting children fails with E_FAIL.
    EXPECT_EQ(object->get_accChildCount(&count), E_FAIL);
    VARIANT hit;
    VariantInit(&hit);
    // Hit testing also needs the parts, so it fails the same way instead of throwing into the
    // reader.
    EXPECT_EQ(object->accHitTest(10, 10, &hit), E_FAIL);
}
