#include <windows.h>

#include <shlobj.h>

#include "globe/UnitGlobe.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/system/Handles.h"
#include "platform/system/LastErrorText.h"

namespace ss {

namespace {

// The system's text for a failure code, or "OLE error <code>".
std::string OleErrorMessage(HRESULT code) {
    const std::string text = LastErrorText(static_cast<DWORD>(code));
    if (!text.empty()) return text;
    return "OLE error " + HexDigits(static_cast<uint32_t>(code), 8);
}

struct ShellLink {
    ComPtr<IShellLinkA> link;
    ComPtr<IPersistFile> file;
};

ShellLink CreateShellLink() {
    ComPtr<IUnknown> object;
    const HRESULT created = CoCreateInstance(
        CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&object));
    if (FAILED(created)) throw Exception(OleErrorMessage(created));
    ShellLink shellLink;
    if (FAILED(object.As(&shellLink.link)) || FAILED(object.As(&shellLink.file)))
        throw Exception("Interface not supported");
    return shellLink;
}

// Everything up to and including the last backslash or colon, stepping by characters of the ANSI code
// page so that a trail byte of a double-byte character is never taken for a backslash.
std::string DirectoryPart(const std::string& path) {
    const char* const begin = path.c_str();
    const char* end = begin;
    for (const char* p = begin; *p; p = CharNextA(p))
        if (*p == '\\' || *p == ':') end = p + 1;
    return std::string(begin, end);
}

// Results are not examined: what the shell refuses is missing from the shortcut, and a shortcut that
// cannot be saved is not written.
void Save(const ShellLink& shellLink, const std::string& linkFile) {
    const int length = MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide.data(), length);
    shellLink.file->Save(wide.c_str(), TRUE);
}

ShellLink ProgramLink(const std::string& Target, const std::string& Arguments,
                      const std::string& Description) {
    ShellLink shellLink = CreateShellLink();
    shellLink.link->SetPath(Target.c_str());
    shellLink.link->SetWorkingDirectory(DirectoryPart(Target).c_str());
    shellLink.link->SetArguments(Arguments.c_str());
    shellLink.link->SetDescription(Description.c_str());
    return shellLink;
}

} // namespace

bool CreateLink(const std::string& Target, const std::string& Arguments, const std::string& LinkFile,
                const std::string& Description, std::int32_t IconIndex) {
    const ShellLink shellLink = ProgramLink(Target, Arguments, Description);
    shellLink.link->SetIconLocation(Target.c_str(), IconIndex);
    Save(shellLink, LinkFile);
    return true;
}

bool CreateLinkWithIcon(const std::string& Target, const std::string& Arguments, const std::string& LinkFile,
                        const std::string& Description, const std::string& IconFile) {
    const ShellLink shellLink = ProgramLink(Target, Arguments, Description);
    shellLink.link->SetIconLocation(IconFile.c_str(), 0);
    Save(shellLink, LinkFile);
    return true;
}

bool CreateUrlLink(const std::string& Url, const std::string& LinkFile, const std::string& Description) {
    const ShellLink shellLink = CreateShellLink();
    shellLink.link->SetPath(Url.c_str());
    shellLink.link->SetDescription(Description.c_str());
    Save(shellLink, LinkFile);
    return true;
}

} // namespace ss
