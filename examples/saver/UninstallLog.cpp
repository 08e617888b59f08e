/*
 * Turns the install log file into lists of file and folder paths. LoadUninstallLog reads the bytes
 * within a size limit, UninstallLogText converts them to UTF-8, and ParseUninstallLog splits them
 * into lines.
 */
#include "examples/saver/UninstallLog.h"

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/Stream.h"
#include "platform/core/Utf8Wide.h"

namespace saver {
namespace {

// A real log names a few dozen paths; anything far larger is not one.
constexpr int64_t kMaxLogSize = 1 << 20;

} // namespace

UninstallLog ParseUninstallLog(std::string_view text) {
    UninstallLog log;
    bool folderNext = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line need not end in a newline; remove_prefix then consumes the rest of the
        // text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // The line after "folder" is a folder even when it reads "folder" itself;
        // "a\r\nfolder\r\nG" gives files {a} and folders {G}.
        if (folderNext) {
            log.folders.emplace_back(line);
            folderNext = false;
        } else if (line == "folder") {
            folderNext = true;
        } else {
            log.files.emplace_back(line);
        }
    }
    return log;
}

std::string UninstallLogText(const std::string& bytes) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    // The mark itself is dropped, and the rest is already UTF-8.
    if (bytes.starts_with(kUtf8Mark)) return bytes.substr(kUtf8Mark.size());
    return ss::Utf8FromAnsi(bytes);
}

UninstallLog LoadUninstallLog(const std::string& path) {
    ss::FileStream file(path, ss::FileMode::OpenReadShareAll);
    const int64_t size = file.Size();
    if (size > kMaxLogSize) throw ss::Exception(ss::FormatStr("The install log %s is too large.", {path}));
    std::string text(static_cast<size_t>(size), '\0');
    // The size limit above keeps this cast within int32_t.
    file.ReadBuffer(text.data(), static_cast<int32_t>(size));
    return ParseUninstallLog(UninstallLogText(text));
}

} // namespace saver
