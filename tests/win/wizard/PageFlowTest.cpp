// The wizard's pages: where Next and Back lead for every set of documents, what each page shows, the
// summary of the ready page, and titles with percent signs.
#include <map>
#include <vector>

#include "tests/win/wizard/WizardFixture.h"

using namespace ss;
using namespace ss::test;

namespace {

// Pages: 0 welcome, 1 licence, 2 before, 3 ready, 4 after, 5 finish. Next visits the pages of the
// documents there are and skips the others; Back returns to the page visited before, except from the
// welcome page and from the page after the run (nothing can be undone); the finish page goes back to the
// after page only.
struct Flow {
    std::vector<int> forward; // CurrentPage after each Next from page 0, Install and all
    std::map<int, int> back;  // where Back leads from each page that shows it
};

Flow ExpectedFlow(bool license, bool before, bool after) {
    Flow flow;
    for (const auto& [page, present] :
         {std::pair{0, true}, {1, license}, {2, before}, {3, true}, {4, after}, {5, true}})
        if (present) flow.forward.push_back(page);
    for (size_t i = 1; i < flow.forward.size(); ++i) {
        const int page = flow.forward[i], previous = flow.forward[i - 1];
        if (page <= 3 || previous == 4) flow.back[page] = previous;
    }
    return flow;
}

TEST_F(WizardTest, NextAndBackLeadPastTheMissingDocuments) {
    for (const int documents : {0, 1, 2, 3, 4, 5, 6, 7}) {
        const bool license = documents & 1, before = documents & 2, after = documents & 4;
        SCOPED_TRACE(testing::Message()
                     << "licence " << license << ", before " << before << ", after " << after);
        const Flow c = ExpectedFlow(license, before, after);
        TFormMain& form = Open(Package(license, before, after));
        std::vector<int> forward{form.CurrentPage};
        std::map<int, int> back;
        while (form.CurrentPage != 5) {
            const int page = form.CurrentPage;
            // Back is offered on a page exactly when the flow has a target for it.
            EXPECT_EQ(IsWindowVisible(form.Button1.Handle()) != FALSE, c.back.contains(page))
                << "page " << page;
            if (IsWindowVisible(form.Button1.Handle())) {
                Press(form.Button1);
                back[page] = form.CurrentPage;
                // Forward again to where Back was pressed; nothing is installed on the way.
                while (form.CurrentPage != page) Press(form.Button2);
            }
            Press(form.Button2);
            forward.push_back(form.CurrentPage);
            ASSERT_LE(forward.size(), 6u);
        }
        EXPECT_EQ(IsWindowVisible(form.Button1.Handle()) != FALSE, c.back.contains(5));
        if (IsWindowVisible(form.Button1.Handle())) {
            Press(form.Button1);
            back[5] = form.CurrentPage;
            Press(form.Button2);
            EXPECT_EQ(form.CurrentPage, 5);
        }
        EXPECT_EQ(forward, c.forward);
        EXPECT_EQ(back, c.back);
        // The installation run happened once, on the way from page 3.
        EXPECT_TRUE(std::filesystem::exists(System("My Saver.scr")));
    }
}

struct PageLook {
    const char* notebook1;
    const char* notebook2;
    const char* notebook3;
    const char* title;
    const char* description;
    const char* captions[3];
    bool visible[3];
};

TEST_F(WizardTest, EachPageShowsItsNotebooksHeaderAndButtons) {
    const char* read = "Please read the following important information before continuing.";
    const PageLook kLooks[] = {
        {"Welcome",
         "License Agreement",
         "Begin",
         "",
         "",
         {"< &Back", "&Next >", "&Cancel"},
         {false, true, true}},
        {"Process",
         "License Agreement",
         "Begin",
         "License Agreement",
         read,
         {"< &Back", "&Yes", "&No"},
         {true, true, true}},
        {"Process",
         "Information before",
         "Begin",
         "Infromation",
         read,
         {"< &Back", "&Next >", "&Cancel"},
         {true, true, true}},
        {"Process",
         "Ready to install",
         "Begin",
         "Ready to Install",
         "Setup is now ready to begin installing My Saver on your computer.",
         {"< &Back", "&Install", "&Cancel"},
         {true, true, true}},
        {"Process",
         "Information after",
         "Begin",
         "Information",
         read,
         {"< &Back", "&Next >", "&Cancel"},
         {false, true, false}},
        // Button3's caption stays as page 4 left it.
        {"Welcome",
         "Ready to install",
         "End",
         "",
         "",
         {"< &Back", "&Finish", "&Cancel"},
         {true, true, false}},
    };
    TFormMain& form = Open(Package(true, true, true));
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        ASSERT_EQ(form.CurrentPage, page);
        const PageLook& look = kLooks[page];
        EXPECT_EQ(form.Notebook1.ActivePage(), look.notebook1);
        EXPECT_EQ(form.Notebook2.ActivePage(), look.notebook2);
        EXPECT_EQ(form.Notebook3.ActivePage(), look.notebook3);
        EXPECT_EQ(form.LabelTitle.Caption(), look.title);
        EXPECT_EQ(form.LabelDesc.Caption(), look.description);
        const theme::ThemeButton* buttons[] = {&form.Button1, &form.Button2, &form.Button3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(WindowText(buttons[i]->Handle()), look.captions[i]) << "Button" << i + 1;
            EXPECT_EQ(IsWindowVisible(buttons[i]->Handle()) != FALSE, look.visible[i]) << "Button" << i + 1;
            // Only the states 0 and 3 are used: a button is enabled exactly when it is visible.
            EXPECT_EQ(IsWindowEnabled(buttons[i]->Handle()) != FALSE, look.visible[i]) << "Button" << i + 1;
        }
        if (page < 5) Press(form.Button2);
    }
}

TEST_F(WizardTest, SummaryNamesTheGroupAndTheDesktopIconOnlyWhenAsked) {
    struct Case {
        bool group, icon;
        const char* lines;
    };
    const Case kCases[] = {
        {false, false, "Destination directory:\r\n    {system}\r\n"},
        {true, false, "Destination directory:\r\n    {system}\r\nStart Menu folder:\r\n      My Saver\r\n"},
        {false, true,
         "Destination directory:\r\n    {system}\r\nAdditional tasks:\r\n      Create a desktop icon\r\n"},
        {true, true,
         "Destination directory:\r\n    {system}\r\nStart Menu folder:\r\n      My Saver\r\nAdditional "
         "tasks:\r\n"
         "      Create a desktop icon\r\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << ", icon " << c.icon);
        PackageDescription d = Package(false, false, false);
        d.header.CreateStartMenuGroup = c.group;
        d.header.CreateDesktopIcon = c.icon;
        TFormMain& form = Open(d);
        Press(form.Button2);
        ASSERT_EQ(form.CurrentPage, 3);
        std::string expected = c.lines;
        expected.replace(expected.find("{system}"), 8, System(""));
        EXPECT_EQ(form.MemoInstall.Text(), expected);
        // Rebuilt, not added to, when the page comes again.
        Press(form.Button1);
        Press(form.Button2);
        EXPECT_EQ(form.MemoInstall.Text(), expected);
    }
}

TEST_F(WizardTest, PercentSignsInTheTitleAreShownAsTheyStand) {
    const std::string title = "100% %s%d %%Saver";
    PackageDescription d = Package(true, false, false);
    d.header.Title = title;
    TFormMain& form = Open(d);

    EXPECT_EQ(form.Label1.Caption(), "Welcome to the " + title + " Setup Wizard");
    EXPECT_EQ(form.Label2.Caption(), "This will install " + title + " on your computer.");
    EXPECT_EQ(form.Label8.Caption(),
              "Do you accept all the terms of the preceding License Agreement? If you choose "
              "No, Setup will close. To install " +
                  title + ", you must accept this agreement.");
    EXPECT_EQ(form.Label9.Caption(),
              "Setup is now ready to begin installing " + title + " on your computer.");
    EXPECT_EQ(form.Label10.Caption(), "Setup has finished installing " + title + " on your computer. ");
    EXPECT_EQ(WindowText(form.Handle()), "Setup - " + title);
    EXPECT_EQ(Utf8FromWide(form.TeThemeForm1.Caption()), "Setup - " + title);

    // The ready page's description is made afresh from its format each time the page comes.
    const std::string ready = "Setup is now ready to begin installing " + title + " on your computer.";
    Press(form.Button2);
    Press(form.Button2);
    ASSERT_EQ(form.CurrentPage, 3);
    EXPECT_EQ(form.LabelDesc.Caption(), ready);
    Press(form.Button1);
    EXPECT_EQ(form.LabelDesc.Caption(), "Please read the following important information before continuing.");
    Press(form.Button2);
    EXPECT_EQ(form.LabelDesc.Caption(), ready);
}

} // namespace
