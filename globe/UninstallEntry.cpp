#include <windows.h>

#include "globe/UnitGlobe.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/system/Handles.h"
#include "platform/core/Utf8Wide.h"

namespace ss {

namespace {

// An empty part would make the path name the list itself (or an ill-formed key) instead of an
// entry of its own.
bool NamesOneEntry(const std::string& title) {
    return !title.empty() && title.front() != '\\' && title.back() != '\\' &&
           title.find("\\\\") == std::string::npos;
}

void WriteString(HKEY key, const char* name, const std::string& data) {
    const std::wstring value = ToWide(data);
    if (RegSetValueExW(key, ToWide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
        throw Exception(FormatStr("Failed to set data for '%s'", {name}));
}

} // namespace

void RegisterUninstall(const std::string& Title, const std::string& SystemDir) {
    if (!NamesOneEntry(Title)) return;
    const std::string path = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + Title;
    HKEY opened = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, ToWide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &opened, nullptr) != ERROR_SUCCESS)
        return; // no rights to the machine's list: the setup goes on without an entry
    const UniqueKey key(opened);
    const std::string program = ScreensaverPath(SystemDir, Title);
    WriteString(key.get(), "DisplayIcon", program);
    WriteString(key.get(), "DisplayName", Title);
    // Quoted, so that a blank in the path cannot make another program the uninstaller.
    WriteString(key.get(), "UninstallString", FormatStr("\"%s\" u", {program}));
}

} // namespace ss
