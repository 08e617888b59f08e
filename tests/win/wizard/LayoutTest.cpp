// The wizard's texts fit their places: a label of fixed size holds its whole wrapped text, a label that
// sizes itself stays inside its parent. Measured with the fonts the labels draw with.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/system/Handles.h"
#include "platform/theme/ThemeRegistry.h"
#include "platform/ui/Component.h"
#include "resources/FormMain.h"
#include "tests/support/AccessibleReader.h"
#include "tests/support/LabelPaint.h"
#include "tests/support/PixelSurface.h"
#include "tests/win/wizard/WizardFixture.h"

using namespace ss;
using namespace ss::test;

namespace {

// The height the label's text takes when wrapped to the label's width.
int WrappedHeight(ui::Label& label) {
    WindowDC screen(nullptr);
    Selection font(screen.dc(), ui::FontHandleFor(label.Font(), label.Dpi(), label.Caption()));
    RECT r{0, 0, label.Width(), 0};
    DrawTextW(screen.dc(), ToWide(label.Caption()).c_str(), -1, &r,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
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

// Each character of `text` drawn alone in the label's font: different characters (blanks aside) must draw
// different pictures, which a font without their glyphs does not (it draws one box for all).
testing::AssertionResult DrawsDistinctGlyphs(ui::Label& label, const std::string& text) {
    std::wstring wide = ToWide(text);
    std::sort(wide.begin(), wide.end());
    wide.erase(std::unique(wide.begin(), wide.end()), wide.end());
    std::vector<std::vector<COLORREF>> pictures;
    for (wchar_t c : wide) {
        if (c == L' ') continue;
        PixelSurface surface(64, 64);
        surface.Fill(RGB(255, 255, 255));
        Selection font(surface.dc(), ui::FontHandleFor(label.Font(), label.Dpi(), text));
        SetBkMode(surface.dc(), TRANSPARENT);
        SetTextColor(surface.dc(), RGB(0, 0, 0));
        TextOutW(surface.dc(), 4, 4, &c, 1);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) pixels.push_back(surface.At(x, y));
        for (const std::vector<COLORREF>& other : pictures)
            if (other == pixels)
                return testing::AssertionFailure()
                       << "two characters of '" << text << "' draw the same picture";
        pictures.push_back(std::move(pixels));
    }
    return testing::AssertionSuccess();
}

struct ScriptTitle {
    const char* script;
    const char* title;
};

// Titles in the scripts the wizard's fonts must draw, each a little longer than "My Saver".
constexpr ScriptTitle kScriptTitles[] = {
    {"Cyrillic", "Звёздное небо"},
    {"Greek", "Έναστρος ουρανός"},
    {"Japanese", "星空のスクリーンセーバー"},
    {"Chinese", "星空屏幕保护程序"},
};

// A title in any alphabet, in every theme: the caption and the welcome page's texts as written, each
// label inside its place, every character drawn with a glyph of its own, and a screen reader reading
// the title where the page shows it.
TEST_F(WizardTest, TitlesInEveryAlphabetShowInEveryTheme) {
    for (const theme::ThemeClass* themeClass : theme::RegisteredThemeClasses()) {
        for (const ScriptTitle& script : kScriptTitles) {
            SCOPED_TRACE(testing::Message() << themeClass->displayName << ", " << script.script);
            PackageDescription d = Package(true, true, true);
            d.encoding = PackageEncoding::Utf8;
            d.header.Title = script.title;
            d.header.ThemeName = themeClass->displayName;
            d.files.front().name = std::string(script.title) + ".scr";
            TFormMain& form = Open(d);

            EXPECT_EQ(WindowText(form.Handle()), "Setup - " + std::string(script.title));
            for (const ui::ComponentDesc& c : FormMainDesc().components)
                if (std::string(c.type->name) == "TLabel") ExpectFits(form, c.name);
            EXPECT_TRUE(PaintsAsWritten(form.Label1, form.Label1.Caption()));
            EXPECT_NE(form.Label1.Caption().find(script.title), std::string::npos) << form.Label1.Caption();
            EXPECT_TRUE(DrawsDistinctGlyphs(form.Label1, script.title));

            bool read = false;
            for (const std::string& text : StaticTexts(form.Handle()))
                read = read || text.find(script.title) != std::string::npos;
            EXPECT_TRUE(read) << "no text a screen reader finds holds the title";
        }
    }
}

} // namespace
