#pragma once
// What mkpackage needs from the system it runs on, every path a UTF-8 string: its arguments, its own
// folder (the kit keeps the stubs beside it) and a new file of its own. One implementation per system.
#include <optional>
#include <string>
#include <vector>

namespace ss::mkpackage {

// The arguments after the program's name, in UTF-8. On Windows they come from the wide command line, and
// the console and the file streams are set up for UTF-8.
std::vector<std::string> StartUp(int argc, char** argv);

// The folder of the running program; nothing when the system does not say.
std::optional<std::string> ExecutableFolder();

// Creates a new empty file in `folder` whose name starts with `prefix`, followed by a few random
// characters; its path, or nothing when none can be made.
std::optional<std::string> CreateUniqueFile(const std::string& folder, const std::string& prefix);

} // namespace ss::mkpackage
