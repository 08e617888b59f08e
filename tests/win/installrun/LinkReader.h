#pragma once
// Shortcut files read back through the shell's own shell-link object, rather than trusting the writer.
#include <windows.h>

#include <shlobj.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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
    Microsoft::WRL::ComPtr<IShellLinkA> link;
    Microsoft::WRL::ComPtr<IPersistFile> file;
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)), S_OK);
    if (!link || FAILED(link.As(&file))) return {};
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide, MAX_PATH);
    EXPECT_EQ(file->Load(wide, STGM_READ), S_OK) << linkFile;
    char text[INFOTIPSIZE] = {};
    LinkFields fields;
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    fields.path = text;
    text[0] = '\0';
    link->GetArguments(text, sizeof text);
    fields.arguments = text;
    text[0] = '\0';
    link->GetDescription(text, sizeof text);
    fields.description = text;
    text[0] = '\0';
    link->GetIconLocation(text, MAX_PATH, &fields.iconIndex);
    fields.iconFile = text;
    return fields;
}

} // namespace installrun
