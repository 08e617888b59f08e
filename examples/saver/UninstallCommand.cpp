/*
 * Derives the installation's title and log path from the saver's own file, loads the log and asks
 * for confirmation unless quiet. It then runs Uninstall with a policy built from three folders.
 * The report becomes the final message, and its Complete result picks the information or warning
 * icon.
 */
#include "examples/saver/UninstallCommand.h"

#include <windows.h>
#include <shlobj.h>

#include "examples/saver/Uninstaller.h"
#include "platform/core/Exception.h"
#include "platform/core/Utf8Wide.h"

namespace saver {
namespace {

std::string SpecialFolder(int folder) {
    wchar_t path[MAX_PATH] = L"";
    // The result is empty when the shell cannot name the folder; FALSE means the folder is not
    // created.
    return SHGetSpecialFolderPathW(nullptr, path, folder, FALSE) ? ss::Utf8FromWide(path) : "";
}

void AppendSection(std::string& text, const char* heading, const std::vector<std::string>& paths) {
    // An empty list adds no heading at all.
    if (paths.empty()) return;
    // Each section starts after a blank line, with its paths on their own indented lines.
    text += "\r\n\r\n";
    text += heading;
    for (const std::string& path : paths) text += "\r\n    " + path;
}

// The final message: what was removed, what waits for a restart and what was left alone.
std::string DescribeUninstall(const std::string& title, const UninstallReport& report) {
    std::string text = title + (report.Complete() ? " has been removed from your computer."
                                                  : " has been removed, except as listed below.");
    AppendSection(text, "Removed:", report.removed);
    AppendSection(text, "In use, removed when Windows restarts:", report.scheduled);
    AppendSection(text, "Not removed, outside the screensaver's folders:", report.skipped);
    AppendSection(text, "Not removed, the folder is not empty:", report.kept);
    AppendSection(text, "Could not be removed:", report.failed);
    return text;
}

} // namespace

int RunUninstallCommand(const std::string& modulePath, bool quiet) {
    const size_t slash = modulePath.find_last_of('\\');
    // For C:\Windows\System32\Demo.scr: folder C:\Windows\System32, file name Demo.scr, title
    // Demo, log C:\Windows\System32\Demo.log.
    const std::string folder = modulePath.substr(0, slash == std::string::npos ? 0 : slash);
    const std::string fileName = modulePath.substr(slash == std::string::npos ? 0 : slash + 1);
    // A file name without a dot is taken whole as the title.
    const std::string title = fileName.substr(0, fileName.find_last_of('.'));
    const Installation installation{title, folder + "\\" + title + ".log"};

    UninstallLog log;
    try {
        log = LoadUninstallLog(installation.logPath);
    } catch (const ss::Exception& error) {
        if (!quiet)
            MessageBoxW(nullptr, ss::ToWide(error.Message() + "\r\n\r\nNothing was removed.").c_str(),
                        ss::ToWide(title).c_str(), MB_OK | MB_ICONERROR);
        // A log that cannot be read stops the run before anything is touched.
        return 1;
    }
    if (!quiet && MessageBoxW(nullptr, ss::ToWide("Remove " + title + " and all of its components?").c_str(),
                              ss::ToWide(title).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;

    // The policy is built from the saver's folder and the user's Start menu Programs and desktop
    // folders.
    const RemovalPolicy policy(
        {folder, SpecialFolder(CSIDL_PROGRAMS), SpecialFolder(CSIDL_DESKTOPDIRECTORY)});
    const UninstallReport report = Uninstall(installation, log, policy);
    if (!quiet)
        MessageBoxW(nullptr, ss::ToWide(DescribeUninstall(title, report)).c_str(), ss::ToWide(title).c_str(),
                    MB_OK | (report.Complete() ? MB_ICONINFORMATION : MB_ICONWARNING));
    return 0;
}

} // namespace saver
