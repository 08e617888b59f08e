#pragma once
// The setup program's wizard walked through as a user installs with it, in driver steps (Script.h): the one
// walk of the end-to-end tests, the demo and the screenshots. Each page comes with the steps that lead to
// it from the page before and wait until it is there, so a caller can look at each page as it comes.
//   question   the start question            welcome    Yes: the wizard's first page
//   license    the licence (when there is)   before     the information before installing (when there is)
//   ready      ready to install              after      the information after installing (when there is)
//   finish     the last page                 finished   Finish: the program has ended with exit code 0
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ss::drive {

struct WizardPlan {
    std::string title{};
    // The documents the package has, each with a part of its text that tells its page from the others
    // (empty: the page is told by its buttons alone).
    std::optional<std::string> license{}, before{}, after{};
    bool setDefault = true; // leaves the default-screensaver box on the last page ticked
};

struct PageSteps {
    std::string page;
    std::vector<std::string> steps;
};

// The pages of the walk in order; a document's page only where the plan has the document.
std::vector<PageSteps> Walkthrough(const WizardPlan& plan);

// The steps after page `from` (from the start when empty) up to and including page `through`. Raises
// DriverError for a page the walk does not pass.
std::vector<std::string> WalkSteps(const WizardPlan& plan, const std::string& from,
                                   const std::string& through);

// Steps written with lines "page <name>" among them, each standing for the steps that lead from the page
// named before (the start at first) to that one.
class WizardWalk {
public:
    explicit WizardWalk(WizardPlan plan) : plan_(std::move(plan)) {}
    std::vector<std::string> Expand(const std::vector<std::string>& lines);

private:
    WizardPlan plan_;
    std::string last_;
};

} // namespace ss::drive
