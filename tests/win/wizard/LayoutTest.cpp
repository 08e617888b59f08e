// The wizard's texts fit their places: a label of fixed size holds its whole wrapped text, a label that
// sizes itself stays inside its parent. Measured with the fonts the labels draw with.
#include "platform/system/Handles.h"
#include "tests/win/wizard/WizardFixture.h"

using namespace ss;
using namespace ss::test;

namespace {

// The height the label's text takes when wrapped to the label's width.
int WrappedHeight(ui::Label& label) {
    WindowDC screen(nullptr);
    Selection font(screen.dc(), ui::FontHandle(label.Font(), label.Dpi()));
    RECT r{0, 0, label.Width(), 0};
    DrawTextA(screen.dc(), label.Caption().c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    return r.bottom;
}

void ExpectFits(TFormMain& form, const char* name) {
    auto& label = form.Find<ui::Label>(name);
    EXPECT_LE(WrappedHeight(label), label.Height()) << name << ": " << label.Caption();
    EXPECT_LE(label.BoundsRect().right, label.Parent()->ClientWidth()) << name << ": " << label.Caption();
    EXPECT_LE(label.BoundsRect().bottom, label.Parent()->ClientHeight()) << name << ": " << label.Caption();
}

TEST_F(WizardTest, EveryTextFitsItsPlaceOnEveryPage) {
    TFormMain& form = Open(Package(true, true, true));
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label10", "Label12", "Label11",
                             "Label7", "Label8", "Label13", "Label9", "Label5", "Label14"})
        ExpectFits(form, name);
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        ExpectFits(form, "LabelTitle");
        ExpectFits(form, "LabelDesc");
        if (page < 5) Press(form.Button2);
    }
    ExpectFits(form, "LabelFileName"); // the last path the installation run showed
}

} // namespace
