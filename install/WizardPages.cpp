/*
 * Describes each of the six wizard pages as a fixed table row: notebook pages, button captions and
 * states, and the forward action. The functions below adapt it to which optional documents the
 * package has. ViewOfPage copies a page's row and adjusts Back on the finish page. NextPage and
 * PreviousPage step one page and then skip the licence, before and after pages the package lacks.
 * InstallSummary builds the lines shown on the ready page.
 */
#include "install/WizardPages.h"

#include "install/package/InstallData.h"
#include "platform/core/Format.h"
#include "resources/FormMain.h"

namespace ss {

namespace {

constexpr const char* kReadInformation = "Please read the following important information before continuing.";

// Short names keep each row on one line: S (3) is visible and enabled, H (0) hidden.
constexpr int S = kButtonShown, H = kButtonHidden;
constexpr ForwardAction Next = ForwardAction::Next, Install = ForwardAction::Install,
                        Finish = ForwardAction::Finish;

// Each row holds the three notebook names, the Back, forward and Cancel captions, the forward
// action and the three button states. Row 0 hides Back, row 4 hides Back and Cancel, and row 5
// leaves the Cancel caption unchanged and hides the button.
constexpr std::array<PageView, kPageCount> kPages{{
    {"Welcome", "License Agreement", "Begin", "< &Back", "&Next >", Next, "&Cancel", H, S, S},
    {"Process", "License Agreement", "Begin", "< &Back", "&Yes", Next, "&No", S, S, S},
    {"Process", "Information before", "Begin", "< &Back", "&Next >", Next, "&Cancel", S, S, S},
    {"Process", "Ready to install", "Begin", "< &Back", "&Install", Install, "&Cancel", S, S, S},
    {"Process", "Information after", "Begin", "< &Back", "&Next >", Next, "&Cancel", H, S, H},
    {"Welcome", "Ready to install", "End", "< &Back", "&Finish", Finish, nullptr, S, S, H},
}};

} // namespace

// Indexed by page like kPages; pages 0 and 5 show empty titles and descriptions.
const std::array<const char*, kPageCount> PageTitles{
    "", "License Agreement", "Infromation", "Ready to Install", "Information", ""};
const std::array<const char*, kPageCount> PageDescriptions{
    "", kReadInformation, kReadInformation, kReadyToInstallText, kReadInformation, ""};

PageView ViewOfPage(int page, const WizardDocuments& documents) {
    // at() raises std::out_of_range for a page outside 0 to 5 rather than reading past the table.
    PageView view = kPages.at(page);
    // Back from the last page leads to the after document, so it is offered only when there is one.
    if (page == kFinishPage && !documents.hasAfter) view.state1 = kButtonHidden;
    return view;
}

int NextPage(int page, const WizardDocuments& documents) {
    ++page;
    // The checks run in ascending order so one step can skip a chain: from page 0 with no licence
    // and no before document, 1 becomes 2 and then 3.
    if (page == 1 && !documents.hasLicense) page = 2;
    if (page == 2 && !documents.hasBefore) page = 3;
    if (page == 4 && !documents.hasAfter) page = 5;
    return page;
}

int PreviousPage(int page, const WizardDocuments& documents) {
    // The checks run in descending order, mirroring NextPage: from page 3 with neither before
    // document nor licence, 2 falls to 1 and then to 0.
    --page;
    if (page == 4 && !documents.hasAfter) page = 3;
    if (page == 2 && !documents.hasBefore) page = 1;
    if (page == 1 && !documents.hasLicense) page = 0;
    return page;
}

std::vector<std::string> InstallSummary(const std::string& systemDir, const TInstallData& data) {
    // The Start menu folder shown is the package title; any non-zero switch counts as on.
    std::vector<std::string> lines{"Destination directory:", FormatStr("    %s", {systemDir})};
    if (data.CreateStartMenuGroup) {
        lines.push_back("Start Menu folder:");
        lines.push_back(FormatStr("      %s", {data.Title}));
    }
    if (data.CreateDesktopIcon) {
        lines.push_back("Additional tasks:");
        lines.push_back("      Create a desktop icon");
    }
    return lines;
}

} // namespace ss
