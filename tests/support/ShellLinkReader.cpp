#include "tests/support/ShellLinkReader.h"

#include <windows.h>

#include <shlobj.h>

#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"

namespace ss::test {

namespace {

// The target as GetPath gives it, unless that names no file and the shortcut's item ID list names one: the
// ID list names every folder and file in UTF-16, the link-info path that GetPath reads back is in the ANSI
// code page (Wine writes no UTF-16 form of it), so a name the code page cannot hold comes back from
// GetPath in a best-fit form. The shell starts a target from its ID list. An address (a web shortcut)
// names no file either way and comes from GetPath.
std::string TargetPath(IShellLinkW& link) {
    wchar_t path[MAX_PATH] = L"";
    link.GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH);
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return Utf8FromWide(path);
    ITEMIDLIST* raw = nullptr;
    wchar_t listed[MAX_PATH] = L"";
    if (SUCCEEDED(link.GetIDList(&raw)) && raw) {
        const CoTaskMemory<ITEMIDLIST> list(raw);
        if (SHGetPathFromIDListW(list.get(), listed) && GetFileAttributesW(listed) != INVALID_FILE_ATTRIBUTES)
            return Utf8FromWide(listed);
    }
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
