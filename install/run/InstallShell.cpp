/*
 * Implements InstallShell with real Windows calls. Each member converts its UTF-8 paths to wide
 * strings, then calls the system or forwards to the UnitGlobe shortcut writers.
 */
#include "install/run/InstallShell.h"

#include <windows.h>

#include <shellapi.h>

#include "globe/UnitGlobe.h"
#include "platform/system/SystemLibrary.h"
#include "platform/core/Utf8Wide.h"

namespace ss {

// Results are not examined: the run logs what it attempted, and an existing folder is fine.
void WindowsShell::Copy(const std::string& from, const std::string& to) {
    // FALSE for bFailIfExists lets the copy overwrite an existing target.
    CopyFileW(ToWide(from).c_str(), ToWide(to).c_str(), FALSE);
}

void WindowsShell::CreateFolder(const std::string& path) {
    CreateDirectoryW(ToWide(path).c_str(), nullptr);
}

void WindowsShell::OpenFolder(const std::string& path) {
    // ShellExecuteW is looked up by name through Shell32() at each call and opens the folder with
    // the "open" verb in a normal window.
    Shell32().Function<decltype(ShellExecuteW)>("ShellExecuteW")(nullptr, L"open", ToWide(path).c_str(), L"",
                                                                 L"", SW_SHOWNORMAL);
}

void WindowsShell::CreateLink(const std::string& target, const std::string& arguments,
                              const std::string& linkFile, const std::string& description,
                              int32_t iconIndex) {
    // Qualified with ss:: because the member of the same name hides the free function;
    // unqualified, the call would recurse into this member.
    ss::CreateLink(target, arguments, linkFile, description, iconIndex);
}

void WindowsShell::CreateLinkWithIcon(const std::string& target, const std::string& arguments,
                                      const std::string& linkFile, const std::string& description,
                                      const std::string& iconFile) {
    ss::CreateLinkWithIcon(target, arguments, linkFile, description, iconFile);
}

void WindowsShell::CreateUrlLink(const std::string& url, const std::string& linkFile,
                                 const std::string& description) {
    ss::CreateUrlLink(url, linkFile, description);
}

} // namespace ss
