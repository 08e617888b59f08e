// How the installation run fails, step by step. What the design lets the run skip is skipped silently, by
// the catch blocks below; everything else raises and ends the run there. A raised error leaves the wizard's
// Install button and goes to the default handler, ui::Application::HandleException (a box captioned
// "Setup" with the message): the wizard stays on the ready page with its buttons disabled, and only the
// close box still closes it. The log keeps what was installed up to then.
//
// step                     what fails                              what happens       message
// the system folder        the system names none                   raises             The system folder
//                                                                                     cannot be found
// the install log          it cannot be created                    raises             Cannot create the
//                                                                                     install log %s: <why>
// each install file        its name is no plain file name (the     raises             The setup package is
//                            file was changed since start-up)                         damaged: <what>.
//                          the target cannot be created or         the file skipped:  -
//                            written, the package is cut short     no log line
// the program copy         the copy, or its log line               skipped            -
// the Start menu group     the system names no Start menu folder   raises             The Start menu folder
//                                                                                     cannot be found
//                          the group exists or cannot be made      goes on            -
//                          the shell-link object cannot be made    raises             the system's text, or
//                                                                                     OLE error %.8X
//                          ... or lacks an interface               raises             Interface not supported
//                          a shortcut or the readme copy is not    goes on, logged    -
//                            written
// the desktop shortcut     the system names no desktop folder      raises             The desktop folder
//                                                                                     cannot be found
//                          the icon copy or the shortcut           as in the group    as in the group
// a log line after the     it cannot be written                    raises             Cannot write the
//   program copy                                                                      install log %s: <why>
// closing the log          it cannot be closed                     raises             Cannot close the
//                                                                                     install log %s: <why>
//
// Then, on Finish (the wizard, UnitMain.cpp), two steps that the design treats differently on purpose:
// the default screensaver  no system folder; rundll32.exe or the   nothing reported   -
//                            control panel fails
// the uninstall entry      its key cannot be opened or made (no    no entry, goes on  -
//                            rights to the machine's list)
//                          a value cannot be written               raises; the        Failed to set data
//                                                                  wizard stays open  for '%s'

#include "install/run/InstallRun.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "globe/UnitGlobe.h"
#include "install/PackageText.h"
#include "install/package/InstallData.h"
#include "install/package/PackageDocuments.h"
#include "install/package/PackageNames.h"
#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "install/run/InstallLog.h"
#include "install/run/InstallShell.h"
#include "install/run/NormalizeUrl.h"
#include "install/run/TimerResolution.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/Stream.h"

namespace ss {

namespace {

// The Start menu shortcuts to the screensaver, in the order they are made.
struct ProgramShortcut {
    uint8_t TInstallData::*wanted;
    const char* linkFormat; // with the group folder and Title
    bool onProgramCopy;     // the .exe copy; otherwise the .scr itself
    const char* arguments;
    const char* description;
    int32_t iconIndex;
};

constexpr ProgramShortcut kProgramShortcuts[] = {
    {&TInstallData::CreateRunLink, "%s\\Run %s.lnk", false, "/s", "Run Screensaver", 0},
    {&TInstallData::CreateConfigureLink, "%s\\Configure %s.lnk", true, "/C", "Configure Screensaver", 2},
    {&TInstallData::CreateUninstallLink, "%s\\Uninstall %s.lnk", true, "/U", "Uninstall Screensaver", 1},
};

class Installation {
public:
    Installation(const InstallRunInput& input, InstallRunView& view, InstallShell& shell)
        : package_(input.package), data_(input.data), systemDir_(input.systemDir),
          documentDir_(input.documentDir), hasBefore_(input.hasBefore), hasAfter_(input.hasAfter),
          encoding_(input.encoding), view_(view), shell_(shell), buffer_(kPackageCopyChunk) {}

    void Run();

private:
    void Pause();
    void CopyInstallFiles(InstallLog& log);
    void CopyInstallFile(InstallLog& log, const std::string& target, int32_t size);
    bool NextRecordFollows();
    void CopyProgram(InstallLog& log);
    void MakeStartMenuGroup(InstallLog& log);
    void MakeReadme(InstallLog& log, const std::string& group);
    void MakeDesktopShortcut(InstallLog& log);

    // A format with the system folder and Title.
    std::string InSystemDir(const char* format) const { return FormatStr(format, {systemDir_, data_.Title}); }
    std::string Screensaver() const { return ScreensaverPath(systemDir_, data_.Title); }
    std::string ProgramCopy() const { return InSystemDir("%s\\%s.exe"); }
    std::string DocumentFile(Document document) const { return DocumentPath(documentDir_, data_, document); }

    Stream& package_;
    const TInstallData& data_;
    const std::string& systemDir_;
    const std::string& documentDir_;
    bool hasBefore_, hasAfter_;
    PackageEncoding encoding_;
    InstallRunView& view_;
    InstallShell& shell_;
    // One buffer for every chunk of every file: install files are never held whole.
    std::vector<uint8_t> buffer_;
};

void Installation::Run() {
    const TimerResolution timer;
    view_.DisableButtons();
    view_.ProcessMessages();

    RequireFolder(systemDir_, "system");
    InstallLog log(InSystemDir("%s\\%s.log"), encoding_);
    view_.SetProgressRange(static_cast<int32_t>(package_.Size() - package_.Position()));

    CopyInstallFiles(log);
    CopyProgram(log);
    if (data_.CreateStartMenuGroup) MakeStartMenuGroup(log);
    if (data_.CreateDesktopIcon) MakeDesktopShortcut(log);
    log.Close();
}

// Lets the wizard and the background window repaint while the copy runs on their thread.
void Installation::Pause() {
    Sleep(1);
    view_.ProcessMessages();
}

void Installation::CopyInstallFiles(InstallLog& log) {
    const int64_t size = package_.Size();
    while (package_.Position() < size - 1) {
        const std::string name = ReadPackageString(package_);
        const int32_t dataSize = ReadPackageInt(package_);
        // Start-up checked every name, but the executable stays open to other writers: a name becomes a
        // path only while it is still a plain file name.
        const std::string problem = FileNameProblem(name, encoding_);
        if (!problem.empty()) throw EPackageDamaged("an install file name " + problem);
        CopyInstallFile(log, FormatStr("%s\\%s", {systemDir_, PackageTextToUtf8(name, encoding_)}), dataSize);
        Pause();
        if (!NextRecordFollows()) break;
    }
}

void Installation::CopyInstallFile(InstallLog& log, const std::string& target, int32_t size) {
    // What of this file's data is still unread in the package.
    int32_t remaining = std::max(size, 0);
    try {
        view_.ShowFileName(target);
        {
            FileStream file(target, FileMode::CreateExclusive);
            while (remaining > 0) {
                const int32_t chunk = std::min(remaining, kPackageCopyChunk);
                package_.ReadBuffer(buffer_.data(), chunk);
                remaining -= chunk;
                file.WriteBuffer(buffer_.data(), chunk);
                view_.AdvanceProgress(chunk);
                Pause();
            }
        }
        log.WriteLine(target);
    } catch (const Exception&) {
        // A target in use, a full disk or a short package skips this file silently, and the next one is
        // read from its own start. The target stays as far as it was written.
        package_.Seek(remaining, SeekOrigin::Current);
    }
}

// After a record's data: the end marker, or the next record's name length, to be read again.
bool Installation::NextRecordFollows() {
    uint8_t bytes[4];
    // A list that runs to the end of the file has ended too.
    if (package_.Read(bytes, 4) < 4) return false;
    if (DecodeInt32(bytes) == kPackageEndMarker) return false;
    package_.Seek(-4, SeekOrigin::Current);
    return true;
}

void Installation::CopyProgram(InstallLog& log) {
    const std::string program = ProgramCopy();
    try {
        view_.ShowFileName(program);
        shell_.Copy(Screensaver(), program);
        log.WriteLine(program);
    } catch (const Exception&) {
        // Nothing of this step is reported, its log line included.
    }
}

void Installation::MakeStartMenuGroup(InstallLog& log) {
    const std::string group = RequireFolder(GetProgramsDir(), "Start menu") + "\\" + data_.Title;
    shell_.CreateFolder(group);

    if (data_.CreateWebLink) {
        const std::string link = FormatStr("%s\\%s on the Web.lnk", {group, data_.Title});
        shell_.CreateUrlLink(NormalizeUrl(data_.Url), link, "on the web");
        log.WriteLine(link);
    }
    for (const ProgramShortcut& shortcut : kProgramShortcuts) {
        if (!(data_.*shortcut.wanted)) continue;
        const std::string link = FormatStr(shortcut.linkFormat, {group, data_.Title});
        shell_.CreateLink(shortcut.onProgramCopy ? ProgramCopy() : Screensaver(), shortcut.arguments, link,
                          shortcut.description, shortcut.iconIndex);
        log.WriteLine(link);
    }
    MakeReadme(log, group);

    log.WriteLine("folder");
    log.WriteLine(group);
    shell_.OpenFolder(group);
}

void Installation::MakeReadme(InstallLog& log, const std::string& group) {
    if (!data_.CreateReadme) return;
    const bool fromBefore = data_.ReadmeFromBefore != 0;
    // Neither document stands in for the other.
    if (fromBefore ? !hasBefore_ : !hasAfter_) return;
    const std::string readme = systemDir_ + "\\readme.txt";
    shell_.Copy(DocumentFile(fromBefore ? Document::Before : Document::After), readme);
    log.WriteLine(readme);
    const std::string link = FormatStr(fromBefore ? "%s\\Readme.lnk" : "%s\\Uninstall Readme.lnk", {group});
    shell_.CreateLink(readme, "", link, "Readme", 0);
    log.WriteLine(link);
}

void Installation::MakeDesktopShortcut(InstallLog& log) {
    const std::string desktopDir = RequireFolder(GetDesktopDir(), "desktop");
    const std::string link = FormatStr("%s\\%s.lnk", {desktopDir, data_.DesktopLinkName});
    if (!data_.IconFile.empty()) {
        const std::string icon = InSystemDir("%s\\%s.ico");
        shell_.Copy(DocumentFile(Document::Icon), icon);
        log.WriteLine(icon);
        shell_.CreateLinkWithIcon(ProgramCopy(), "/S", link, "Run Screensaver", icon);
    } else {
        shell_.CreateLink(ProgramCopy(), "/S", link, "Run Screensaver", 0);
    }
    log.WriteLine(link);
}

} // namespace

void RunInstallation(const InstallRunInput& input, InstallRunView& view, InstallShell& shell) {
    Installation(input, view, shell).Run();
}

void RunInstallation(const InstallRunInput& input, InstallRunView& view) {
    WindowsShell shell;
    RunInstallation(input, view, shell);
}

} // namespace ss
