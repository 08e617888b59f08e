// The wizard's texts fit their places: a label of fixed size holds its whole wrapped text, a label that
// sizes itself stays inside its parent. Measured with the fonts the labels draw with.
#include <string>
#include <vector>

#include "platform/system/Handles.h"
#include "platform/ui/Component.h"
#include "resources/FormMain.h"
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

// Every label of the form description, so that a new one is checked too, on every page: the header's
// labels change from page to page, the file name label shows the last path the installation run showed.
TEST_F(WizardTest, EveryTextFitsItsPlaceOnEveryPage) {
    TFormMain& form = Open(Package(true, true, true));
    std::vector<const char*> labels;
    for (const ui::ComponentDesc& c : FormMainDesc().components)
        if (std::string(c.type->name) == "TLabel") labels.push_back(c.name);
    ASSERT_FALSE(labels.empty());
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        for (const char* name : labels) ExpectFits(form, name);
        if (page < 5) Press(form.Button2);
    }
}

} // namespace
