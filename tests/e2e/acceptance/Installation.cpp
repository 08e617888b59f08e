/*
 * Reads the package inside a setup program, works out from it what the install run should leave on
 * this machine, and checks the machine against that. PromisedBy turns the package's header,
 * documents and files into one Installation: expected files with their bytes, shortcuts with their
 * fields, the Start menu group, the uninstall values and the install log's lines in order.
 * CheckInstalled, CheckAbsent and RemoveInstallation each take that Installation, so all three
 * look at the same paths. A Report is a list of headed sections of findings; Problems, Checks and
 * Text only read it.
 */
#include "tests/e2e/acceptance/Installation.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "globe/UnitGlobe.h"
#include "install/PackageText.h"
#include "install/package/PackageDocuments.h"
#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "platform/core/Stream.h"
#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"
#include "tests/support/Files.h"
#include "tests/support/Registry.h"
#include "platform/core/Utf8Path.h"

namespace ss::e2e {
namespace {

namespace fs = std::filesystem;
using test::DeletionPending;
using test::Exists;
using test::KeyExists;
using test::ReadShortcut;
using test::ReadText;
using test::ShortcutFields;

// Reads exactly `size` bytes into a string of that length; a size of zero reads nothing and gives
// an empty string.
std::string ReadBytes(Stream& stream, int32_t size) {
    std::string bytes(static_cast<size_t>(size), '\0');
    if (size > 0) stream.ReadBuffer(bytes.data(), size);
    return bytes;
}

struct PackageContents {
    PackageEncoding encoding;
    TInstallData header; // texts and names in UTF-8
    std::map<Document, std::string> documents;
    std::vector<std::pair<std::string, std::string>> files; // name, bytes
};

// The package is the header, then one length-prefixed blob for each document the header marks
// present, then files as name, length and bytes. After each file comes an int that is either the
// end marker or the start of the next file's name. A setup program with no package raises
// ss::Exception.
PackageContents ReadPackage(const std::string& setupProgram) {
    FileStream stream(setupProgram, FileMode::OpenReadDenyWrite);
    const std::optional<PackageLocation> location = LocatePackage(stream);
    if (!location) throw Exception(setupProgram + " carries no setup package");
    ValidatePackage(stream, *location);
    // Reading starts at the package offset, whatever position validation left the stream at.
    stream.SetPosition(location->offset);
    PackageContents package;
    package.encoding = location->encoding;
    package.header = ReadInstallData(stream);
    // Header texts are turned into UTF-8 here, so every path PromisedBy later builds from Title,
    // Url or DesktopLinkName is UTF-8.
    DecodeInstallData(package.header, package.encoding);
    for (Document document : PresentDocuments(package.header))
        package.documents[document] = ReadBytes(stream, ReadPackageInt(stream));
    // The loop reads at least one file before it looks for the end marker.
    for (;;) {
        std::string name = PackageTextToUtf8(ReadPackageString(stream), package.encoding);
        package.files.emplace_back(std::move(name), ReadBytes(stream, ReadPackageInt(stream)));
        if (ReadPackageInt(stream) == kPackageEndMarker) break;
        // The peeked int was not the end marker, so step back over its 4 bytes and read it again
        // as part of the next name.
        stream.Seek(-4, SeekOrigin::Current);
    }
    return package;
}

bool MentionsHttp(const std::string& address) {
    std::string upper = address;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper.find("HTTP") != std::string::npos;
}

// The install log's lines in UTF-8: a UTF-8 log starts with its byte order mark; one without is in the
// ANSI code page.
std::vector<std::string> LogLines(const std::string& log) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    const std::string text = log.starts_with(kUtf8Mark) ? log.substr(kUtf8Mark.size()) : Utf8FromAnsi(log);
    std::vector<std::string> lines;
    // Splits on CRLF only. A last line without CRLF gets " (no line end)" appended, so it never
    // equals an expected line: "a\r\nb" gives "a" and "b (no line end)". Empty text gives no
    // lines.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + " (no line end)");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

constexpr const wchar_t* kSessionManager = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr const wchar_t* kPendingRenames = L"PendingFileRenameOperations";

std::string Describe(const ShortcutFields& f, bool toAddress) {
    std::string text =
        "-> " + f.path + (f.arguments.empty() ? "" : " " + f.arguments) + ", \"" + f.description + "\"";
    // Address shortcuts leave out the icon, because only their description is compared.
    if (!toAddress) text += ", icon " + f.iconFile + "," + std::to_string(f.iconIndex);
    return text;
}

// A shortcut and its log line.
void AddLink(Installation& installation, const std::string& path, ShortcutFields fields,
             bool toAddress = false) {
    // The log line is added together with its shortcut, so the expected log order follows the
    // order the links are added.
    installation.logLines.push_back(path);
    installation.shortcuts.push_back({path, std::move(fields), toAddress});
}

} // namespace

Installation PromisedBy(const std::string& setupProgram) {
    const PackageContents package = ReadPackage(setupProgram);
    const TInstallData& h = package.header;
    const std::string system = GetSystemDir();
    // The screensaver and its program copy sit side by side in the system folder, named after
    // Title.
    const std::string scr = system + "\\" + h.Title + ".scr", exe = system + "\\" + h.Title + ".exe";

    Installation i;
    i.encoding = package.encoding;
    i.header = h;
    i.screensaver = scr;
    i.log = system + "\\" + h.Title + ".log";
    // Expected log order starts with the install files, in package order, then the .exe copy.
    for (size_t n = 0; n < package.files.size(); ++n) {
        const auto& [name, bytes] = package.files[n];
        i.files.push_back({system + "\\" + name, bytes, "install file " + std::to_string(n + 1)});
        i.logLines.push_back(system + "\\" + name);
    }
    // The .exe copy is expected only when a package file lands on Title.scr, and it gets that
    // file's bytes; its log line is expected either way.
    for (const auto& [name, bytes] : package.files)
        if (system + "\\" + name == scr) i.files.push_back({exe, bytes, "copy of " + name});
    i.logLines.push_back(exe);

    // Every Start menu shortcut, including the readme copy, is expected only when a group is made.
    if (h.CreateStartMenuGroup) {
        i.group = GetProgramsDir() + "\\" + h.Title;
        const std::string g = i.group + "\\";
        if (h.CreateWebLink) {
            // An address that does not mention HTTP gets the prefix, so "example.com" becomes the
            // prefix followed by "example.com".
            const std::string address = MentionsHttp(h.Url) ? h.Url : "http:\\\\" + h.Url;
            AddLink(i, g + h.Title + " on the Web.lnk", {address, "", "on the web", "", 0}, true);
        }
        if (h.CreateRunLink)
            AddLink(i, g + "Run " + h.Title + ".lnk", {scr, "/s", "Run Screensaver", scr, 0});
        if (h.CreateConfigureLink)
            AddLink(i, g + "Configure " + h.Title + ".lnk", {exe, "/C", "Configure Screensaver", exe, 2});
        if (h.CreateUninstallLink)
            AddLink(i, g + "Uninstall " + h.Title + ".lnk", {exe, "/U", "Uninstall Screensaver", exe, 1});
        // ReadmeFromBefore picks the before document and the "Readme.lnk" name; otherwise the
        // after document and "Uninstall Readme.lnk".
        const Document readme = h.ReadmeFromBefore ? Document::Before : Document::After;
        // With no such document in the package, no readme file, log line or shortcut is expected.
        if (h.CreateReadme && package.documents.contains(readme)) {
            const std::string copy = system + "\\readme.txt";
            i.files.push_back({copy, package.documents.at(readme),
                               h.ReadmeFromBefore ? "the before document" : "the after document"});
            i.logLines.push_back(copy);
            AddLink(i, g + (h.ReadmeFromBefore ? "Readme.lnk" : "Uninstall Readme.lnk"),
                    {copy, "", "Readme", copy, 0});
        }
        // The group is logged as two lines, "folder" and then its path, after its shortcuts.
        i.logLines.push_back("folder");
        i.logLines.push_back(i.group);
    }
    if (h.CreateDesktopIcon) {
        const std::string desktop = GetDesktopDir() + "\\" + h.DesktopLinkName + ".lnk";
        // With an icon file, the icon document is copied to Title.ico and the desktop link points
        // its icon there; otherwise the link takes its icon from the .exe.
        if (!h.IconFile.empty()) {
            const std::string icon = system + "\\" + h.Title + ".ico";
            i.files.push_back({icon, package.documents.at(Document::Icon), "the icon document"});
            i.logLines.push_back(icon);
            AddLink(i, desktop, {exe, "/S", "Run Screensaver", icon, 0});
        } else {
            AddLink(i, desktop, {exe, "/S", "Run Screensaver", exe, 0});
        }
    }
    i.uninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + h.Title;
    i.uninstallValues = {
        {"DisplayIcon", scr}, {"DisplayName", h.Title}, {"UninstallString", "\"" + scr + "\" u"}};
    return i;
}

// Counts findings whose `right` is false, over all sections.
int Report::Problems() const {
    int problems = 0;
    for (const auto& [heading, findings] : sections)
        for (const Finding& f : findings) problems += f.right ? 0 : 1;
    return problems;
}

int Report::Checks() const {
    int checks = 0;
    for (const auto& [heading, findings] : sections) checks += static_cast<int>(findings.size());
    return checks;
}

std::string Report::Text() const {
    std::string text;
    for (const auto& [heading, findings] : sections) {
        text += heading + "\n";
        for (const Finding& f : findings)
            text += (f.right ? "  ok     " : "  WRONG  ") + f.subject +
                    (f.found.empty() ? "" : "  " + f.found) + "\n";
    }
    return text;
}

// Sections are always added in the same order: files, shortcuts, uninstall entry, log.
Report CheckInstalled(const Installation& installation, bool registered) {
    Report report;
    auto& files = report.sections.emplace_back("files in " + GetSystemDir(), std::vector<Finding>{}).second;
    for (const Installation::File& file : installation.files) {
        const std::optional<std::string> bytes = ReadText(file.path);
        const std::string size = bytes ? std::to_string(bytes->size()) + " bytes" : "";
        // A file that cannot be read counts as missing; one that can must match the expected bytes
        // exactly.
        if (!bytes)
            files.push_back({file.path, "missing (" + file.origin + ")", false});
        else if (*bytes != file.bytes)
            files.push_back({file.path, size + ", differs from " + file.origin, false});
        else
            files.push_back({file.path, size + ", same as " + file.origin, true});
    }

    auto& links =
        report.sections.emplace_back("shortcuts, read back through the shell", std::vector<Finding>{}).second;
    if (!installation.group.empty())
        links.push_back({installation.group,
                         fs::is_directory(PathFromUtf8(installation.group)) ? "folder" : "missing",
                         fs::is_directory(PathFromUtf8(installation.group))});
    for (const Installation::Shortcut& expected : installation.shortcuts) {
        const std::optional<ShortcutFields> read = ReadShortcut(expected.path);
        if (!read) {
            links.push_back({expected.path, "missing or unreadable", false});
            continue;
        }
        const ShortcutFields& found = *read;
        // Address shortcuts compare only the description; the rest compare every field with ==.
        const bool right =
            expected.toAddress ? found.description == expected.fields.description : found == expected.fields;
        links.push_back(
            {expected.path,
             Describe(found, expected.toAddress) +
                 (right ? "" : " (expected " + Describe(expected.fields, expected.toAddress) + ")"),
             right});
    }

    auto& entry = report.sections
                      .emplace_back("uninstall entry HKEY_LOCAL_MACHINE\\" + installation.uninstallKey,
                                    std::vector<Finding>{})
                      .second;
    // Before Finish there are no values to compare; the only check is that the key does not exist.
    if (registered) {
        for (const auto& [name, value] : installation.uninstallValues) {
            const std::optional<std::string> found =
                test::RegistryText(HKEY_LOCAL_MACHINE, installation.uninstallKey, name);
            // An absent value is an empty optional and never equals the expected text.
            const bool right = found == value;
            entry.push_back(
                {name, (found ? *found : "(missing)") + (right ? "" : " (expected " + value + ")"), right});
        }
    } else {
        const bool there = KeyExists(HKEY_LOCAL_MACHINE, installation.uninstallKey);
        entry.push_back({"(none before Finish)", there ? "the key is there" : "", !there});
    }

    auto& log =
        report.sections.emplace_back("install log " + installation.log, std::vector<Finding>{}).second;
    const std::optional<std::string> text = ReadText(installation.log);
    if (!text) {
        log.push_back({installation.log, "missing", false});
        // Without a log, the log section holds just this one finding.
        return report;
    }
    const std::vector<std::string> lines = LogLines(*text);
    const bool utf8 = text->starts_with("\xEF\xBB\xBF");
    log.push_back({"encoding", utf8 ? "UTF-8" : "the ANSI code page",
                   utf8 == (installation.encoding == PackageEncoding::Utf8)});
    // Runs to the longer of the two lists, so surplus or missing lines each count as a finding: 3
    // found and 4 expected give 4 findings, the last with "(no line)" as what was found.
    for (size_t n = 0; n < std::max(lines.size(), installation.logLines.size()); ++n) {
        const std::string found = n < lines.size() ? lines[n] : "(no line)";
        const std::string wanted = n < installation.logLines.size() ? installation.logLines[n] : "(no line)";
        log.push_back({found, found == wanted ? "" : "(expected " + wanted + ")", found == wanted});
    }
    return report;
}

// Each thing listed in the Installation gets one finding that is right only when it is not there.
Report CheckAbsent(const Installation& installation, const std::string& inUse) {
    Report report;
    auto& left = report.sections
                     .emplace_back("nothing of " + installation.header.Title + " on the machine",
                                   std::vector<Finding>{})
                     .second;
    const auto absent = [&](const std::string& what, bool there) {
        left.push_back({what, there ? "is there" : "absent", !there});
    };
    for (const Installation::File& file : installation.files) {
        // Only the `inUse` file may still exist, and only if it is scheduled for deletion at
        // restart.
        if (file.path == inUse && Exists(file.path) && DeletionPending(file.path))
            left.push_back({file.path, "in use, deleted at the next restart", true});
        else
            absent(file.path, Exists(file.path));
    }
    for (const Installation::Shortcut& shortcut : installation.shortcuts)
        absent(shortcut.path, Exists(shortcut.path));
    if (!installation.group.empty()) absent(installation.group, Exists(installation.group));
    absent(installation.log, Exists(installation.log));
    absent("HKEY_LOCAL_MACHINE\\" + installation.uninstallKey,
           KeyExists(HKEY_LOCAL_MACHINE, installation.uninstallKey));
    return report;
}

// Each removal ignores errors, so anything already gone is skipped.
void RemoveInstallation(const Installation& installation) {
    std::error_code ignored;
    for (const Installation::File& file : installation.files) fs::remove(PathFromUtf8(file.path), ignored);
    for (const Installation::Shortcut& shortcut : installation.shortcuts)
        fs::remove(PathFromUtf8(shortcut.path), ignored);
    // The group folder goes with everything still inside it.
    if (!installation.group.empty()) fs::remove_all(PathFromUtf8(installation.group), ignored);
    fs::remove(PathFromUtf8(installation.log), ignored);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, ToWide(installation.uninstallKey).c_str());

    // Only our own scheduled deletions go; whatever else is scheduled stays.
    std::wstring kept;
    bool ours = false;
    for (const auto& [source, destination] : test::PendingFileRenames()) {
        const bool mine =
            std::any_of(installation.files.begin(), installation.files.end(),
                        [&](const Installation::File& f) { return source == "\\??\\" + f.path; });
        // Rebuilds the multi-string: each kept source and destination ends with its own NUL.
        if (!mine) kept += ToWide(source) + L'\0' + ToWide(destination) + L'\0';
        ours = ours || mine;
    }
    HKEY opened = nullptr;
    // When none of the entries is ours, the value is left untouched.
    if (!ours ||
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, &opened) != ERROR_SUCCESS)
        return;
    const UniqueKey key(opened);
    // When no entry is left, the value is deleted rather than written empty.
    if (kept.empty())
        RegDeleteValueW(key.get(), kPendingRenames);
    else
        RegSetValueExW(key.get(), kPendingRenames, 0, REG_MULTI_SZ,
                       reinterpret_cast<const BYTE*>(kept.data()),
                       static_cast<DWORD>((kept.size() + 1) * sizeof(wchar_t)));
}

} // namespace ss::e2e
