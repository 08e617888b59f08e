// Start-up benchmark (not a test; scripts/bench runs it): the whole setup program, from its start until
// its start question is answered No and it has ended, against the bare program that only initialises COM
// and asks the same question in a system message box, started and answered the same way. The two run in
// turn, pair by pair; prints the median of each and the median of the ratios of the pairs.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/Median.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SetupProgram.h"

using namespace ss;
using Clock = std::chrono::steady_clock;

namespace {

// Enough pairs that the median moves by less than the host's noise from one run to the next.
constexpr int kPairs = 31;
const char* const kTitle = "Bench Saver";

// A package as authors make them: the background window, a licence and an information document.
PackageDescription BenchPackage() {
    PackageDescription d;
    d.header.Title = kTitle;
    d.header.ShowBackground = 1;
    d.header.CreateStartMenuGroup = d.header.CreateRunLink = 1;
    d.header.LicenseFile = "License.txt";
    d.header.BeforeFile = "Readme.txt";
    d.documents[Document::License] = PackageContent::Bytes(std::string(2000, 'l'));
    d.documents[Document::Before] = PackageContent::Bytes(std::string(2000, 'b'));
    d.files.push_back({std::string(kTitle) + ".scr", PackageContent::Bytes(std::string(4096, 's'))});
    return d;
}

// Milliseconds from the start of `program` to its end, its question answered No as soon as it shows.
double AnsweredNoMs(const std::string& program, const std::string& arguments) {
    drive::Driver driver(std::chrono::seconds(30));
    const auto start = Clock::now();
    driver.Start(program, {arguments, {}});
    // Looked for every millisecond, without a message to the program, so that watching costs it nothing.
    while (drive::VisibleTopLevelWindows(driver.ProcessId()).empty()) {
        if (!driver.ProgramRunning()) throw std::runtime_error(program + " ended without asking");
        Sleep(1);
    }
    driver.WaitForWindow("Information");
    driver.ClickButton("&No");
    while (driver.ProgramRunning()) Sleep(1);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main() {
    try {
        const test::ScratchFolder folder("bench-startup");
        const std::string setup = folder / "setup.exe";
        e2e::MakeSetup(setup, BenchPackage());
        const std::string bare = test::BuiltProgramPath("bench_bare_question.exe");

        // One of each first, not counted: the file cache and Wine's own start-up settle.
        AnsweredNoMs(setup, "");
        AnsweredNoMs(bare, kTitle);
        std::vector<double> ours, floor, ratios;
        // Which of the two starts a pair alternates, so that whatever the first run of a pair leaves
        // behind (Wine's server cleaning up after it) weighs on both alike.
        for (int i = 0; i < kPairs; ++i) {
            if (i % 2 == 0) {
                ours.push_back(AnsweredNoMs(setup, ""));
                floor.push_back(AnsweredNoMs(bare, kTitle));
            } else {
                floor.push_back(AnsweredNoMs(bare, kTitle));
                ours.push_back(AnsweredNoMs(setup, ""));
            }
            ratios.push_back(ours.back() / floor.back());
        }
        std::printf("start-up until the start question is answered No, %d pairs, each started by either in "
                    "turn (medians):\n",
                    kPairs);
        std::printf("  setup program:       %6.1f ms (%.1f to %.1f)\n", test::Median(ours),
                    *std::min_element(ours.begin(), ours.end()), *std::max_element(ours.begin(), ours.end()));
        std::printf("  bare message box:    %6.1f ms (%.1f to %.1f)\n", test::Median(floor),
                    *std::min_element(floor.begin(), floor.end()),
                    *std::max_element(floor.begin(), floor.end()));
        std::printf("  ratio of the pairs:  %6.3f (%.3f to %.3f)\n", test::Median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 1;
    }
}
