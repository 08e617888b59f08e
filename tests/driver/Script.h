#pragma once
// Driver steps written as text, one step per line or argument: "<verb> [argument]".
//   start <program> [arguments]   start a program ("quote" a path with spaces)
//   timeout <ms>                  time limit of every later wait (default 10000)
//   wait <caption>                wait for a window with exactly this caption; it becomes current
//   wait-part <text>              wait for a window whose caption contains the text
//   list                          print the current window's caption and controls
//   expect <text>                 wait until the current window shows exactly this text
//   expect-part <text>            wait until the current window shows a text containing this
//   click <text>                  click the button with this text ("&" marks may be left out)
//   key <key>                     press Enter, Esc, Tab, Space or Alt+<letter> in the current window
//   focus <text>                  wait until the control with this text has the keyboard focus
//   close                         close the current window (its close box)
//   gone                          wait until the current window is hidden or destroyed
//   wait-other <text>             wait for a window of another program whose caption contains the text
//   painted                       wait until the whole screen shows the same picture twice in a row
//   shot <file.bmp>               once it has painted, save a screenshot of the current window (the
//                                 screen when none)
//   exit [code]                   wait for the program to end; with a code, require it
// Blank lines and lines starting with "#" are skipped.
#include <ostream>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"

namespace ss::drive {

struct Step {
    std::string verb;
    std::string argument;
};

// `steps`, then `more`.
std::vector<std::string> Then(std::vector<std::string> steps, const std::vector<std::string>& more);

// Raises DriverError naming the first line that is not a step.
std::vector<Step> ParseSteps(const std::vector<std::string>& lines);

// Runs the steps in order, printing each and what it saw, and stops at the first that fails.
// Returns whether all succeeded. With `failureShot` set, a failure also saves a screenshot there.
bool RunSteps(Driver& driver, const std::vector<Step>& steps, std::ostream& out,
              const std::string& failureShot = {});

} // namespace ss::drive
