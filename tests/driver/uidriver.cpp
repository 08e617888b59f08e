// uidriver: drives a Windows program from a script of steps (see Script.h), printing what it sees.
//   uidriver [--script <file>] [--shot-on-failure <file.bmp>] [--stdin] [wizard options] [step ...]
// The wizard options describe the setup program for the steps "page <name>" (see Walkthrough.h), which
// walk its wizard up to that page: --wizard <title>, and --license <text>, --before <text>, --after <text>
// for each document it has (a part of the document's text), --untick to clear the default-screensaver box.
// With --stdin, once the other steps have run, further steps come from standard input, one a line, each
// run as soon as it arrives and answered by a line "ok" or "failed": a script on the other end can act
// between steps (take a screenshot, look at files).
// Arguments and the script are UTF-8.
// Exit code: 0 when every step succeeded, 1 when one failed or the program was left running, 2 for
// a script that cannot be read.
#include <fstream>
#include <iostream>
#include <istream>
#include <string>
#include <vector>

#include "platform/core/CommandLine.h"
#include "platform/core/Utf8Path.h"
#include "tests/driver/DriverError.h"
#include "tests/driver/Script.h"
#include "tests/driver/Walkthrough.h"

namespace {

constexpr int kStepFailed = 1;
constexpr int kBadScript = 2;
constexpr const char* kUsage = "usage: uidriver [--script <file>] [--shot-on-failure <file.bmp>] [--stdin] "
                               "[--wizard <title> [--license <text>] [--before <text>] [--after <text>] "
                               "[--untick]] [step ...]";

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(ss::PathFromUtf8(path));
    if (!in) throw ss::drive::DriverError("cannot read the script " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Stops at the first step that fails; a line that is no step fails too, so the other end always hears.
bool RunInputSteps(ss::drive::Driver& driver, ss::drive::WizardWalk& walk, std::istream& in,
                   const std::string& failureShot) {
    for (std::string line; std::getline(in, line);) {
        bool ok = false;
        try {
            ok = ss::drive::RunSteps(driver, ss::drive::ParseSteps(walk.Expand({line})), std::cout,
                                     failureShot);
        } catch (const ss::drive::DriverError& error) {
            std::cout << "  FAILED: " << error.what() << "\n";
        }
        std::cout << (ok ? "ok" : "failed") << std::endl;
        if (!ok) return false;
    }
    return true;
}

} // namespace

int main() {
    const std::vector<std::string> argv = ss::Utf8Arguments();
    const size_t argc = argv.size();
    std::vector<std::string> lines;
    std::string failureShot;
    bool fromInput = false;
    ss::drive::WizardPlan plan;
    try {
        for (size_t i = 0; i < argc; ++i) {
            const std::string argument = argv[i];
            if (argument == "--script" && i + 1 < argc) {
                const auto file = ReadLines(argv[++i]);
                lines.insert(lines.end(), file.begin(), file.end());
            } else if (argument == "--shot-on-failure" && i + 1 < argc) {
                failureShot = argv[++i];
            } else if (argument == "--stdin") {
                fromInput = true;
            } else if (argument == "--wizard" && i + 1 < argc) {
                plan.title = argv[++i];
            } else if (argument == "--license" && i + 1 < argc) {
                plan.license = argv[++i];
            } else if (argument == "--before" && i + 1 < argc) {
                plan.before = argv[++i];
            } else if (argument == "--after" && i + 1 < argc) {
                plan.after = argv[++i];
            } else if (argument == "--untick") {
                plan.setDefault = false;
            } else {
                lines.push_back(argument);
            }
        }
        ss::drive::WizardWalk walk(plan);
        const auto steps = ss::drive::ParseSteps(walk.Expand(lines));
        if (steps.empty() && !fromInput) throw ss::drive::DriverError(kUsage);

        ss::drive::Driver driver;
        bool ok = ss::drive::RunSteps(driver, steps, std::cout, failureShot);
        if (ok && fromInput) ok = RunInputSteps(driver, walk, std::cin, failureShot);
        if (driver.ProgramRunning()) {
            std::cout << "the program still runs after the last step: killed\n";
            ok = false;
        }
        std::cout << (ok ? "all steps passed" : "a step failed") << std::endl;
        return ok ? 0 : kStepFailed;
    } catch (const ss::drive::DriverError& error) {
        std::cerr << "uidriver: " << error.what() << std::endl;
        return kBadScript;
    }
}
