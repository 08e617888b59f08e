#pragma once
// Shortcut files read back through the shell's own shell-link object, rather than trusting the writer.
// Needs COM on the calling thread.
#include <optional>
#include <string>

namespace testsupport {

struct ShellLinkFields {
    std::string path, arguments, workingDirectory, description, iconFile;
    int iconIndex = -1;
};

// Nothing when the shell-link object cannot be made or the file cannot be loaded.
std::optional<ShellLinkFields> ReadShellLink(const std::string& linkFile);

} // namespace testsupport
