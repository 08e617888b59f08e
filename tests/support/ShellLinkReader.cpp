#include "tests/support/ShellLinkReader.h"

#include <windows.h>

#include <shlobj.h>

#include "platform/system/Handles.h"

namespace ss::test {

std::optional<ShellLinkFields> ReadShellLink(const std::string& linkFile) {
    ComPtr<IShellLinkA> link;
    ComPtr<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))) ||
        FAILED(link.As(&file)))
        return std::nullopt;
    wchar_t wide[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide, MAX_PATH) ||
        FAILED(file->Load(wide, STGM_READ)))
        return std::nullopt;

    const auto text = [](auto get) {
        char buffer[INFOTIPSIZE] = {};
        get(buffer);
        return std::string(buffer);
    };
    ShellLinkFields fields;
    fields.path = text([&](char* b) { link->GetPath(b, MAX_PATH, nullptr, SLGP_RAWPATH); });
    fields.arguments = text([&](char* b) { link->GetArguments(b, INFOTIPSIZE); });
    fields.workingDirectory = text([&](char* b) { link->GetWorkingDirectory(b, MAX_PATH); });
    fields.description = text([&](char* b) { link->GetDescription(b, INFOTIPSIZE); });
    fields.iconFile = text([&](char* b) { link->GetIconLocation(b, MAX_PATH, &fields.iconIndex); });
    return fields;
}

std::optional<ShortcutFields> ReadShortcut(const std::string& linkFile) {
    return ReadShellLink(linkFile);
}

} // namespace ss::test
