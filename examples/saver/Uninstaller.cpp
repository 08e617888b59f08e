/*
 * Uninstall goes through the log's files first, then its folders, so folders emptied by the file
 * pass can be removed. It then deletes the uninstall key and, last, the log file. Each path lands
 * in one report list, or in none when it is already gone.
 */
#include "examples/saver/Uninstaller.h"

#include <windows.h>

#include "platform/core/Utf8Wide.h"

namespace saver {
namespace {

bool IsGone(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

void RemoveFile(const std::string& path, UninstallReport& report) {
    const std::wstring wide = ss::ToWide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // Other attribute failures, such as access denied, still fall through to the delete attempt.
    if (attributes == INVALID_FILE_ATTRIBUTES && IsGone(GetLastError())) return;
    // A directory listed as a file is reported as failed rather than deleted.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        report.failed.push_back(path);
        return;
    }
    // DeleteFileW refuses read-only files, so the flag is cleared first.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (DeleteFileW(wide.c_str())) {
        report.removed.push_back(path);
        return;
    }
    if (IsGone(GetLastError())) return;
    // In use (the running saver itself, for one): Windows deletes it while it restarts.
    if (MoveFileExW(wide.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        report.scheduled.push_back(path);
    else
        report.failed.push_back(path);
}

void RemoveFolder(const std::string& path, UninstallReport& report) {
    if (RemoveDirectoryW(ss::ToWide(path).c_str())) {
        report.removed.push_back(path);
        return;
    }
    const DWORD error = GetLastError();
    // A folder that still holds entries the log did not name is kept, not emptied.
    if (error == ERROR_DIR_NOT_EMPTY)
        report.kept.push_back(path);
    else if (!IsGone(error))
        report.failed.push_back(path);
}

void RemoveUninstallEntry(const std::string& title, UninstallReport& report) {
    const std::string key = UninstallKeyPath(title);
    const std::string shown = "HKEY_LOCAL_MACHINE\\" + key;
    // The title is the saver's own base name; a name that could reach another key is refused.
    if (title.empty() || title.find('\\') != std::string::npos) {
        report.failed.push_back(shown);
        return;
    }
    const LSTATUS status = RegDeleteKeyW(HKEY_LOCAL_MACHINE, ss::ToWide(key).c_str());
    if (status == ERROR_SUCCESS)
        report.removed.push_back(shown);
    else if (status != ERROR_FILE_NOT_FOUND)
        report.failed.push_back(shown);
}

} // namespace

std::string UninstallKeyPath(const std::string& title) {
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + title;
}

UninstallReport Uninstall(const Installation& installation, const UninstallLog& log,
                          const RemovalPolicy& policy) {
    UninstallReport report;
    for (const std::string& file : log.files) {
        if (policy.Allows(file))
            RemoveFile(file, report);
        else
            report.skipped.push_back(file);
    }
    for (const std::string& folder : log.folders) {
        if (policy.Allows(folder))
            RemoveFolder(folder, report);
        else
            report.skipped.push_back(folder);
    }
    RemoveUninstallEntry(installation.title, report);
    // The log goes last and through the same path as other files, so it may itself be scheduled
    // for the restart.
    RemoveFile(installation.logPath, report);
    return report;
}

} // namespace saver
