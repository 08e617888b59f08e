#pragma once
// The wizard's page flow as data: what each of the six pages shows, what its forward button does, where
// Next and Back lead, and the summary of the "Ready to install" page. The wizard window applies it to its
// controls.
#include <array>
#include <string>
#include <vector>

namespace ss {

struct TInstallData;

inline constexpr int kPageCount = 6;
inline constexpr int kReadyPage = 3; // never skipped: the installation run starts from here
inline constexpr int kFinishPage = 5;

// A button's state: bit 0 makes it visible, bit 1 enabled.
inline constexpr int kButtonHidden = 0;
inline constexpr int kButtonShown = 3;

// Which of the optional pages the package has (its licence, before and after documents).
struct WizardDocuments {
    bool hasLicense = false;
    bool hasBefore = false;
    bool hasAfter = false;
};

// What the forward button (Button2) does on a page.
enum class ForwardAction {
    Next,    // turns to the next page
    Install, // runs the installation, then turns to the next page
    Finish,  // the finish actions, then the wizard closes
};

struct PageView {
    const char* notebook1; // active page names of the three notebooks
    const char* notebook2;
    const char* notebook3;
    const char* caption1; // button captions; a null caption is left as it was
    const char* caption2;
    ForwardAction forward; // what the button captioned caption2 does
    const char* caption3;
    int state1, state2, state3;
};

// The header texts, indexed by page. The description of the ready page is a format taking the title.
extern const std::array<const char*, kPageCount> PageTitles;
extern const std::array<const char*, kPageCount> PageDescriptions;

PageView ViewOfPage(int page, const WizardDocuments& documents);

// The page after a forward step from `page`, past the pages the package does not have.
int NextPage(int page, const WizardDocuments& documents);
// The page after a backward step from `page`.
int PreviousPage(int page, const WizardDocuments& documents);

// The lines of the ready page's summary: the destination, the Start menu group, the additional tasks.
std::vector<std::string> InstallSummary(const std::string& systemDir, const TInstallData& data);

} // namespace ss
