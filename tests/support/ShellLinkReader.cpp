#include "tests/support/ShellLinkReader.h"

#include <windows.h>

#include <shlobj.h>

#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"

namespace ss::test {

namespace {

// The target as the shell starts it: from the shortcut's item ID list, which names every folder and file
// in UTF-16. The link-info path beside it is in the ANSI code page (Wine writes no UTF-16 form of it), so
// GetPath may give a name the code page cannot hold in a best-fit form. Without an ID list, GetPath.
std::string TargetPath(IShellLinkW& link) {
    wchar_t path[MAX_PATH] = L"";
    ITEMIDLIST* raw = nullptr;
    if (SUCCEEDED(link.GetIDList(&raw)) && raw) {
        const CoTaskMemory<ITEMIDLIST> list(raw);
        if (SHGetPathFromIDListW(list.get(), path)) return Utf8FromWide(path);
    }
    link.GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH);
    return Utf8FromWide(path);
}

} // namespace

std::optional<ShellLinkFields> ReadShellLink(const std::string& linkFile) {
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))) ||
        FAILED(link.As(&file)))
        return std::nullopt;
    if (FAILED(file->Load(ToWide(linkFile).c_str(), STGM_READ))) return std::nullopt;

    const auto text = [](auto get) {
        wchar_t buffer[INFOTIPSIZE] = {};
        get(buffer);
        return Utf8FromWide(buffer);
    };
    ShellLinkFields fields;
    fields.path = TargetPath(*link.Get());
    fields.arguments = text([&](wchar_t* b) { link->GetArguments(b, INFOTIPSIZE); });
    fields.workingDirectory = text([&](wchar_t* b) { link->GetWorkingDirectory(b, MAX_PATH); });
    fields.description = text([&](wchar_t* b) { link->GetDescription(b, INFOTIPSIZE); });
    fields.iconFile = text([&](wchar_t* b) { link->GetIconLocation(b, MAX_PATH, &fields.iconIndex); });
    return fields;
}

std::optional<ShortcutFields> ReadShortcut(const std::string& linkFile) {
    return ReadShellLink(linkFile);
}

} // namespace ss::test
