#pragma once
// Shortcut files read back through the shell's own shell-link object, rather than trusting the writer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/ShellLinkReader.h"

namespace installrun {

struct LinkFields {
    std::string path, arguments, description, iconFile;
    int iconIndex = -1;
    friend bool operator==(const LinkFields&, const LinkFields&) = default;
    friend std::ostream& operator<<(std::ostream& out, const LinkFields& l) {
        return out << "{" << l.path << " | " << l.arguments << " | " << l.description << " | " << l.iconFile
                   << "," << l.iconIndex << "}";
    }
};

// Reads a shortcut back through the shell's own object.
inline LinkFields ReadLink(const std::string& linkFile) {
    const auto read = testsupport::ReadShellLink(linkFile);
    EXPECT_TRUE(read) << linkFile;
    if (!read) return {};
    return {read->path, read->arguments, read->description, read->iconFile, read->iconIndex};
}

} // namespace installrun
