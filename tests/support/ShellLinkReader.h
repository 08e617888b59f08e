#pragma once
// Shortcut files read back through the shell's own shell-link object, rather than trusting the writer.
// Needs COM on the calling thread.
#include <optional>
#include <ostream>
#include <string>

namespace ss::test {

// Where a shortcut leads and how it shows: what the checks of an installation compare.
struct ShortcutFields {
    std::string path, arguments, description, iconFile;
    int iconIndex = -1;
    friend bool operator==(const ShortcutFields&, const ShortcutFields&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ShortcutFields& f) {
        return out << "{" << f.path << " | " << f.arguments << " | " << f.description << " | " << f.iconFile
                   << "," << f.iconIndex << "}";
    }
};

// Everything the shell-link object tells, the folder the program starts in too.
struct ShellLinkFields : ShortcutFields {
    std::string workingDirectory;
};

// Nothing when the shell-link object cannot be made or the file cannot be loaded.
std::optional<ShellLinkFields> ReadShellLink(const std::string& linkFile);
std::optional<ShortcutFields> ReadShortcut(const std::string& linkFile);

} // namespace ss::test
