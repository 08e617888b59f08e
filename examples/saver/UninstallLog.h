#pragma once
// The install log the setup program leaves beside the saver: one path a line, CRLF; UTF-8 after a byte
// order mark, otherwise (a setup program whose package holds the ANSI code page) in that code page. A line
// "folder" says that the next line is a Start menu group folder; every other line is a file or a
// shortcut. The log is outside input: it is read as text and judged by RemovalPolicy before use.
#include <string>
#include <string_view>
#include <vector>

namespace saver {

struct UninstallLog {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// Lines may end in CRLF or LF; blank lines and a trailing "folder" without a path are ignored. `text` is
// UTF-8.
UninstallLog ParseUninstallLog(std::string_view text);

// The log file's bytes as UTF-8 text: after a UTF-8 byte order mark as they are, else from the ANSI code
// page.
std::string UninstallLogText(const std::string& bytes);

// Reads and parses the log file. Raises ss::EFOpenError "Cannot open file %s" when it cannot be
// opened and ss::Exception when it is too large to be a log.
UninstallLog LoadUninstallLog(const std::string& path);

} // namespace saver
