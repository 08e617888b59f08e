/*
 * Parses and runs the text steps described in Script.h. Each line's first word names a verb in a
 * fixed table, which gives its argument rule and the function that drives the Driver. ParseSteps
 * checks every line against the table before anything runs. RunSteps expects steps that came from
 * ParseSteps, as it looks verbs up without checking. It prints each step, stops at the first
 * DriverError, and can then save a screenshot of the whole screen.
 */
#include "tests/driver/Script.h"

#include <array>
#include <charconv>

#include "tests/driver/DriverError.h"
#include "tests/driver/Screenshot.h"
#include "tests/support/WindowText.h"

namespace ss::drive {

using test::WindowText;

namespace {

// Whether a verb needs, refuses or may take an argument; only ParseSteps checks it.
enum class Argument { None, Required, Optional };

struct Verb {
    const char* name;
    Argument argument;
    void (*run)(Driver& driver, const std::string& argument, std::ostream& out);
};

// The whole string must be a decimal number: "150" gives 150, while "", "15ms" or "-1" raise
// DriverError naming `what`.
unsigned long ParseNumber(const std::string& text, const char* what) {
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw DriverError(std::string("not a ") + what + ": \"" + text + "\"");
    return value;
}

void StartProgram(Driver& driver, const std::string& argument, std::ostream& out) {
    std::string program;
    std::string rest;
    // A quoted program ends at the next quote: "C:/a b/s.exe" /S gives the program C:/a b/s.exe
    // with arguments /S. Unquoted, the first space splits program from arguments.
    if (argument.starts_with('"')) {
        const size_t close = argument.find('"', 1);
        if (close == std::string::npos) throw DriverError("unclosed quote in \"" + argument + "\"");
        program = argument.substr(1, close - 1);
        rest = argument.substr(close + 1);
    } else {
        const size_t space = argument.find(' ');
        program = argument.substr(0, space);
        rest = space == std::string::npos ? "" : argument.substr(space + 1);
    }
    // Leading spaces after the program are dropped; the arguments otherwise go as written.
    rest.erase(0, rest.find_first_not_of(' '));
    // A script gives no environment overrides.
    driver.Start(program, {rest, {}});
    out << "  process " << driver.ProcessId() << "\n";
}

void PrintWindow(Driver& driver, std::ostream& out) {
    out << "  window \"" << WindowText(driver.Current()) << "\"\n";
}

// Each entry's function gets the argument as ParseSteps trimmed it (empty for None) and writes
// what it saw, indented, to `out`.
constexpr std::array<Verb, 16> kVerbs{{
    {"start", Argument::Required, StartProgram},
    {"timeout", Argument::Required,
     [](Driver& driver, const std::string& argument, std::ostream&) {
         driver.SetTimeout(std::chrono::milliseconds(ParseNumber(argument, "time in milliseconds")));
     }},
    {"wait", Argument::Required,
     [](Driver& driver, const std::string& argument, std::ostream& out) {
         driver.WaitForWindow(argument, Match::Exact);
         PrintWindow(driver, out);
     }},
    {"wait-part", Argument::Required,
     [](Driver& driver, const std::string& argument, std::ostream& out) {
         driver.WaitForWindow(argument, Match::Substring);
         PrintWindow(driver, out);
     }},
    {"list", Argument::None,
     [](Driver& driver, const std::string&, std::ostream& out) {
         const std::string description = driver.Describe();
         for (size_t start = 0, end; start < description.size(); start = end + 1) {
             end = description.find('\n', start);
             out << "  " << description.substr(start, end - start) << "\n";
         }
     }},
    {"expect", Argument::Required,
     [](Driver& driver, const std::string& argument, std::ostream&) {
         driver.WaitForText(argument, Match::Exact);
     }},
    {"expect-part", Argument::Required,
     [](Driver& driver, const std::string& argument, std::ostream&) {
         driver.WaitForText(argument, Match::Substring);
     }},
    {"click", Argument::Required,
     [](Driver& driver, const std::string& argument, std::ostream&) { driver.ClickButton(argument); }},
    {"key", Argument::Required,
     [](Driver& driver, const std::string& argument, std::ostream&) { driver.PressKey(argument); }},
    {"focus", Argument::Required,
     [](Driver& driver, const std::string& argument, std::ostream&) { driver.WaitForFocus(argument); }},
    {"close", Argument::None,
     [](Driver& driver, const std::string&, std::ostream&) { driver.CloseWindow(); }},
    {"gone", Argument::None,
     [](Driver& driver, const std::string&, std::ostream&) { driver.WaitUntilGone(); }},
    {"wait-other", Argument::Required,
     [](Driver& driver, const std::string& argument, std::ostream& out) {
         for (HWND window : driver.WaitForOtherWindows(argument))
             out << "  other window \"" << WindowText(window) << "\"\n";
     }},
    {"painted", Argument::None,
     [](Driver& driver, const std::string&, std::ostream&) { driver.WaitUntilPainted(true); }},
    {"shot", Argument::Required,
     [](Driver& driver, const std::string& argument, std::ostream& out) {
         // Waits for the whole screen only when there is no current window, which is then the area
         // saved.
         driver.WaitUntilPainted(driver.Current() == nullptr);
         SaveScreenshot(driver.Current(), argument);
         out << "  saved " << argument << "\n";
     }},
    {"exit", Argument::Optional,
     [](Driver& driver, const std::string& argument, std::ostream& out) {
         const DWORD code = driver.WaitForExit();
         out << "  exit code " << code << "\n";
         // Without an argument any exit code passes. With one, the code is printed first and then
         // compared.
         if (!argument.empty() && code != ParseNumber(argument, "exit code"))
             throw DriverError("exit code " + std::to_string(code) + ", expected " + argument);
     }},
}};

// A linear search by exact, case-sensitive name; null for an unknown verb.
const Verb* FindVerb(const std::string& name) {
    for (const Verb& verb : kVerbs)
        if (name == verb.name) return &verb;
    return nullptr;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // Spaces, tabs and line ends are cut at both ends, so an all-blank line becomes empty.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A failed screenshot is reported, not raised, so the step's own failure stays the result.
void SaveFailureShot(const std::string& path, std::ostream& out) {
    try {
        SaveScreenshot(nullptr, path);
        out << "  screenshot: " << path << "\n";
    } catch (const DriverError& error) {
        out << "  no screenshot: " << error.what() << "\n";
    }
}

} // namespace

// Takes the steps by value, appends `more` and returns them, so lists chain as Then(Then(a, b),
// c).
std::vector<std::string> Then(std::vector<std::string> steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

std::vector<Step> ParseSteps(const std::vector<std::string>& lines) {
    std::vector<Step> steps;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trimmed(lines[i]);
        // Skipped lines still count, so "step 3" in an error names the third line given.
        if (line.empty() || line.starts_with('#')) continue;
        const size_t space = line.find(' ');
        // The verb runs up to the first space and the trimmed rest is the argument: "click  Next
        // >" gives click and "Next >".
        Step step{line.substr(0, space), space == std::string::npos ? "" : Trimmed(line.substr(space + 1))};
        const Verb* verb = FindVerb(step.verb);
        const std::string where = "step " + std::to_string(i + 1) + " \"" + line + "\": ";
        if (!verb) throw DriverError(where + "unknown step");
        if (verb->argument == Argument::Required && step.argument.empty())
            throw DriverError(where + "needs an argument");
        if (verb->argument == Argument::None && !step.argument.empty())
            throw DriverError(where + "takes no argument");
        steps.push_back(std::move(step));
    }
    return steps;
}

bool RunSteps(Driver& driver, const std::vector<Step>& steps, std::ostream& out,
              const std::string& failureShot) {
    for (const Step& step : steps) {
        // Each step is echoed before it runs, so a FAILED line appears right under its step.
        out << "> " << step.verb << (step.argument.empty() ? "" : " " + step.argument) << "\n";
        try {
            // Only DriverError is caught; any other exception leaves RunSteps.
            FindVerb(step.verb)->run(driver, step.argument, out);
        } catch (const DriverError& error) {
            out << "  FAILED: " << error.what() << "\n";
            if (!failureShot.empty()) SaveFailureShot(failureShot, out);
            return false;
        }
    }
    return true;
}

} // namespace ss::drive
