#include <windows.h>

#include <shlobj.h>

#include "globe/UnitGlobe.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/system/Handles.h"
#include "platform/system/LastErrorText.h"
#include "platform/core/Utf8Wide.h"

namespace ss {

namespace {

// The system's text for a failure code, or "OLE error <code>".
std::string OleErrorMessage(HRESULT code) {
    const std::string text = LastErrorText(static_cast<DWORD>(code));
    if (!text.empty()) return text;
    return "OLE error " + HexDigits(static_cast<uint32_t>(code), 8);
}

struct ShellLink {
    ComPtr<IShellLinkW> link;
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

// Everything up to and including the last backslash or colon. In UTF-8 no byte of a longer character
// is an ASCII one, so neither is ever taken for part of another character.
std::string DirectoryPart(const std::string& path) {
    const size_t last = path.find_last_of("\\:");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// Results are not examined: what the shell refuses is missing from the shortcut, and a shortcut that
// cannot be saved is not written.
void Save(const ShellLink& shellLink, const std::string& linkFile) {
    shellLink.file->Save(ToWide(linkFile).c_str(), TRUE);
}

ShellLink ProgramLink(const std::string& Target, const std::string& Arguments,
                      const std::string& Description) {
    ShellLink shellLink = CreateShellLink();
    shellLink.link->SetPath(ToWide(Target).c_str());
    shellLink.link->SetWorkingDirectory(ToWide(DirectoryPart(Target)).c_str());
    shellLink.link->SetArguments(ToWide(Arguments).c_str());
    shellLink.link->SetDescription(ToWide(Description).c_str());
    return shellLink;
}

} // namespace

bool CreateLink(const std::string& Target, const std::string& Arguments, const std::string& LinkFile,
                const std::string& Description, std::int32_t IconIndex) {
    const ShellLink shellLink = ProgramLink(Target, Arguments, Description);
    shellLink.link->SetIconLocation(ToWide(Target).c_str(), IconIndex);
    Save(shellLink, LinkFile);
    return true;
}

bool CreateLinkWithIcon(const std::string& Target, const std::string& Arguments, const std::string& LinkFile,
                        const std::string& Description, const std::string& IconFile) {
    const ShellLink shellLink = ProgramLink(Target, Arguments, Description);
    shellLink.link->SetIconLocation(ToWide(IconFile).c_str(), 0);
    Save(shellLink, LinkFile);
    return true;
}

bool CreateUrlLink(const std::string& Url, const std::string& LinkFile, const std::string& Description) {
    const ShellLink shellLink = CreateShellLink();
    shellLink.link->SetPath(ToWide(Url).c_str());
    shellLink.link->SetDescription(ToWide(Description).c_str());
    Save(shellLink, LinkFile);
    return true;
}

} // namespace ss
