#pragma once
// The "u" command: asks, removes the installation the saver belongs to, and says what it did.
#include <string>

namespace saver {

// `modulePath` is the saver's own file: its base name is the title, and its folder holds the log
// "<title>.log". `quiet` skips the question and the messages. Returns the exit code: 0 when it ran
// or the user said No, 1 when the log cannot be read.
int RunUninstallCommand(const std::string& modulePath, bool quiet);

} // namespace saver
