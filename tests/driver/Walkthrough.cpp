/*
 * Builds the setup wizard's walk as named pages of script steps, and cuts ranges out of it. The
 * licence, before and after pages appear only where the plan has those documents. Each page starts
 * with the click that leaves the page before, held in `forward`, then waits for the buttons and
 * text that mark the new page. WizardWalk expands "page" lines with WalkSteps, remembering the
 * last page reached.
 */
#include "tests/driver/Walkthrough.h"

#include <algorithm>

#include "tests/driver/DriverError.h"

namespace ss::drive {

namespace {

constexpr const char* kSetDefault = "Set as Windows default Screen Saver.";

// The steps that go forward and wait for the page: its buttons, then a part of its document's text, which
// tells it from a page with the same buttons.
std::vector<std::string> ToPage(const std::string& forward, std::vector<std::string> buttons,
                                const std::optional<std::string>& document) {
    // Expected buttons keep the "&" marks that exact text matching needs, while the click steps
    // leave them out.
    std::vector<std::string> steps{forward};
    for (const std::string& button : buttons) steps.push_back("expect " + button);
    if (document && !document->empty()) steps.push_back("expect-part " + *document);
    return steps;
}

std::vector<PageSteps>::const_iterator Find(const std::vector<PageSteps>& walk, const std::string& page) {
    const auto found = std::ranges::find(walk, page, &PageSteps::page);
    if (found == walk.end()) throw DriverError("the walk through the wizard passes no page \"" + page + "\"");
    return found;
}

} // namespace

std::vector<PageSteps> Walkthrough(const WizardPlan& plan) {
    std::vector<PageSteps> walk = {
        {"question",
         {"wait Information", "expect This will install " + plan.title + ". Do you wish to continue?"}},
        {"welcome", {"click Yes", "wait Setup - " + plan.title, "expect &Next >"}},
    };
    // Clicks are posted: each page's steps wait for what tells it from the page before.
    std::string forward = "click Next >";
    // Question, welcome, ready, finish and finished are always present. A plan with only a licence
    // walks question, welcome, license, ready, finish, finished.
    if (plan.license) {
        walk.push_back({"license", ToPage(forward, {"&Yes", "&No"}, plan.license)});
        forward = "click Yes";
    }
    if (plan.before) {
        walk.push_back({"before", ToPage(forward, {"&Next >"}, plan.before)});
        forward = "click Next >";
    }
    walk.push_back({"ready", {forward, "expect &Install", "expect-part Destination directory:"}});
    // The wizard changes the page only when the installation run has returned.
    forward = "click Install";
    if (plan.after) {
        walk.push_back({"after", ToPage(forward, {"&Next >"}, plan.after)});
        forward = "click Next >";
    }
    walk.push_back({"finish", {forward, "expect &Finish", std::string("expect ") + kSetDefault}});
    PageSteps finished{"finished", {}};
    // The box is clicked only when setDefault is false. Then Finish must end the program with exit
    // code 0.
    if (!plan.setDefault) finished.steps.push_back(std::string("click ") + kSetDefault);
    finished.steps.insert(finished.steps.end(), {"click Finish", "exit 0"});
    walk.push_back(std::move(finished));
    return walk;
}

std::vector<std::string> WalkSteps(const WizardPlan& plan, const std::string& from,
                                   const std::string& through) {
    const std::vector<PageSteps> walk = Walkthrough(plan);
    // Steps start after `from`, since its own steps have already run. From "welcome" through
    // "ready", only the pages in between and ready are walked.
    const auto first = from.empty() ? walk.begin() : Find(walk, from) + 1;
    const auto last = Find(walk, through);
    // Fails when `through` comes before the first page to walk. Equal `from` and `through` also
    // fail, since first is then last + 1.
    if (last < first) throw DriverError("the page \"" + through + "\" comes before \"" + from + "\"");
    std::vector<std::string> steps;
    for (auto page = first; page <= last; ++page)
        steps.insert(steps.end(), page->steps.begin(), page->steps.end());
    return steps;
}

std::vector<std::string> WizardWalk::Expand(const std::vector<std::string>& lines) {
    constexpr std::string_view kPage = "page ";
    std::vector<std::string> steps;
    for (const std::string& line : lines) {
        if (!line.starts_with(kPage)) {
            steps.push_back(line);
            continue;
        }
        const std::string page = line.substr(kPage.size());
        // The title is required because the first pages' caption and question contain it.
        if (plan_.title.empty()) throw DriverError("\"" + line + "\": walking the wizard needs its title");
        const auto walked = WalkSteps(plan_, last_, page);
        steps.insert(steps.end(), walked.begin(), walked.end());
        // Each page line continues from the page reached before, so the lines must name pages in
        // walk order.
        last_ = page;
    }
    return steps;
}

} // namespace ss::drive
