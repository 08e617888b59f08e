/*
 * Runs a fixed series of checks over a parsed Manifest and returns findings, each a manifest line
 * and a message, for settings the setup program would accept but that would go wrong at install
 * time. The anonymous Checks class holds references to the manifest and its header plus a copy of
 * its encoding, and every check appends to one findings vector through Add. The key form of Add
 * looks up the line where a header key was given, or 0 when it was not. Run calls the checks in a
 * fixed order and then stable-sorts by line, so findings on one line keep the order of the calls
 * and whole-manifest findings come first. Names are compared through SameFileKey keys, and lengths
 * are counted in UTF-16 units of the stored text.
 */
#include "tools/mkpackage/ManifestChecks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/jpeg/JpegDecoder.h"
#include "platform/theme/ThemeRegistry.h"
#include "tools/mkpackage/PackageTexts.h"
#include "tools/mkpackage/WindowsNames.h"
#include "tools/peresources/IconFile.h"
#include "tools/peresources/ResourceError.h"

namespace ss {

namespace {

// Reads the whole file into memory. The parser only checked that the file exists; a stream that
// cannot be opened reads as no bytes.
std::vector<uint8_t> FileContent(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Why the bytes are not an icon file; empty when they are one.
std::string IconProblem(const std::vector<uint8_t>& bytes) {
    // Parsing the bytes is the test. Only a pe::EResourceError is turned into a problem text, and
    // any other exception reaches the caller.
    try {
        pe::ReadIconFile(bytes);
        return {};
    } catch (const pe::EResourceError& e) {
        return e.Message();
    }
}

class Checks {
public:
    explicit Checks(const Manifest& manifest)
        : manifest_(manifest), header_(manifest.package.header), encoding_(manifest.package.encoding) {}

    // Each check runs whether or not earlier ones found something. The order of calls decides only
    // the order of findings that share a line, because the stable sort keeps it.
    std::vector<ManifestFinding> Run() {
        EmptyTitle();
        Screensaver();
        Theme();
        Icon();
        Picture();
        Numbers();
        Switches();
        NamesUsedTwice();
        NamesTheSetupWrites();
        PathLengths();
        SystemFolderPaths();
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const ManifestFinding& a, const ManifestFinding& b) { return a.line < b.line; });
        return std::move(findings_);
    }

private:
    int LineOf(std::string_view key) const {
        const auto line = manifest_.keyLines.find(key);
        return line == manifest_.keyLines.end() ? 0 : line->second;
    }

    // The readme is made in the Start menu group, from the document ReadmeFromBefore picks.
    bool ReadmeMade() const {
        return header_.CreateReadme && header_.CreateStartMenuGroup &&
               !(header_.ReadmeFromBefore ? header_.BeforeFile : header_.AfterFile).empty();
    }

    // A stored text, quoted for a message.
    std::string Quoted(std::string_view text) const { return "'" + PackageTextToUtf8(text, encoding_) + "'"; }

    // Windows counts the length of a path in UTF-16 units.
    size_t Length(std::string_view text) const { return PackageTextToUtf16(text, encoding_).size(); }

    // Two names with equal keys name the same file to Windows. Every name comparison below goes
    // through this rather than comparing the stored bytes.
    std::u16string Key(std::string_view name) const { return SameFileKey(name, encoding_); }

    void Add(int line, std::string message) { findings_.push_back({line, std::move(message)}); }
    void Add(std::string_view key, std::string message) { Add(LineOf(key), std::move(message)); }

    void EmptyTitle() {
        if (!header_.Title.empty()) return;
        Add("Title", "Title is empty: the Start menu shortcuts would land in the Start menu itself as 'Run "
                     ".lnk' and the like, and the program copy and the install log in the system folder as "
                     "'.exe' and '.log'");
    }

    // Wants an install file whose key equals that of the title plus ".scr"; with the title "Clock"
    // that is "Clock.scr". The first match ends the check.
    void Screensaver() {
        const std::string wanted = header_.Title + ".scr";
        const std::u16string key = Key(wanted);
        for (const InstallFile& file : manifest_.package.files) {
            if (Key(file.name) == key) return;
        }
        Add("Title",
            "no install file is named " + Quoted(wanted) +
                ": the program copy, the Start menu shortcuts and the hand-over would point at nothing");
    }

    // Compares ThemeName byte for byte with each registered display name. With no match, the
    // message lists every registered name, comma-separated, in the order the registry returns
    // them.
    void Theme() {
        if (header_.ThemeName.empty()) return;
        std::string names;
        for (const theme::ThemeClass* theme : theme::RegisteredThemeClasses()) {
            if (header_.ThemeName == theme->displayName) return;
            names += (names.empty() ? "" : ", ") + std::string(theme->displayName);
        }
        Add("ThemeName", "ThemeName " + Quoted(header_.ThemeName) + " is not one of the ten themes (" +
                             names + "): the wizard would fall back to MetalLuna");
    }

    // Only runs when an icon document is present; its bytes are read here and are not kept.
    void Icon() {
        const auto icon = manifest_.documents.find(Document::Icon);
        if (icon == manifest_.documents.end()) return;
        const std::string problem = IconProblem(FileContent(icon->second));
        if (!problem.empty()) {
            Add("IconFile", "IconFile " + Quoted(header_.IconFile) + " is not an icon file: " + problem);
        }
    }

    // Decoded as Install.exe decodes it at start-up (the same decoder, colour space and memory limit).
    void Picture() {
        const auto picture = manifest_.documents.find(Document::Picture);
        if (picture == manifest_.documents.end()) return;
        const std::vector<uint8_t> bytes = FileContent(picture->second);
        try {
            // Any EJPEG becomes a warning carrying the decoder's message, and the decoded picture
            // is discarded.
            DecodeJpeg(bytes.data(), bytes.size());
        } catch (const EJPEG& e) {
            Add("BackgroundImageFile", "BackgroundImageFile " + Quoted(header_.BackgroundImageFile) +
                                           " is not a picture the setup program can decode: at start-up it "
                                           "would show an error box '" +
                                           e.Message() + "', then the wizard without the picture");
        }
    }

    void Numbers() {
        const struct {
            const char* key;
            int32_t TInstallData::*colour;
        } colours[] = {{"BackgroundStartColor", &TInstallData::BackgroundStartColor},
                       {"BackgroundEndColor", &TInstallData::BackgroundEndColor}};
        for (const auto& c : colours) {
            // The colours are signed 32-bit fields, and the unsigned cast makes a negative one
            // fail the test too: -1 becomes 0xFFFFFFFF.
            const auto value = static_cast<uint32_t>(header_.*c.colour);
            if (value > 0xFFFFFF) {
                char hex[16];
                // %08X always prints eight digits, so 0x1000000 shows as 0x01000000 and the set
                // high byte is visible.
                std::snprintf(hex, sizeof hex, "0x%08X", value);
                Add(c.key,
                    std::string(c.key) + " " + hex + " is not a colour 0x00BBGGRR: its high byte is set");
            }
        }
        if (header_.BackgroundDirection < 0 || header_.BackgroundDirection > 3) {
            Add("BackgroundDirection", "BackgroundDirection " + std::to_string(header_.BackgroundDirection) +
                                           " is not a direction 0 to 3");
        }
    }

    void Switches() {
        if (header_.CreateWebLink && header_.Url.empty()) {
            Add("CreateWebLink", "CreateWebLink is on but Url is empty: the shortcut would lead nowhere");
        }
        if (header_.CreateDesktopIcon && header_.DesktopLinkName.empty()) {
            Add("CreateDesktopIcon", "CreateDesktopIcon is on but DesktopLinkName is empty: the desktop "
                                     "shortcut would have no name");
        }
        // Picks the source the same way ReadmeMade does: BeforeFile when ReadmeFromBefore is
        // nonzero, else AfterFile.
        if (header_.CreateReadme) {
            const bool fromBefore = header_.ReadmeFromBefore != 0;
            const std::string& source = fromBefore ? header_.BeforeFile : header_.AfterFile;
            if (source.empty()) {
                Add("CreateReadme", std::string("CreateReadme is on but ") +
                                        (fromBefore ? "BeforeFile" : "AfterFile") +
                                        ", which ReadmeFromBefore " + (fromBefore ? "on" : "off") +
                                        " picks, is empty: no readme would be made");
            }
        }
        // The rest concerns only shortcuts made in the Start menu group, so with the group on
        // there is nothing more to report. With it off, CreateReadme can be reported twice: once
        // above for an empty source and once below.
        if (header_.CreateStartMenuGroup) return;
        const struct {
            const char* key;
            uint8_t TInstallData::*flag;
        } links[] = {{"CreateWebLink", &TInstallData::CreateWebLink},
                     {"CreateRunLink", &TInstallData::CreateRunLink},
                     {"CreateConfigureLink", &TInstallData::CreateConfigureLink},
                     {"CreateUninstallLink", &TInstallData::CreateUninstallLink},
                     {"CreateReadme", &TInstallData::CreateReadme}};
        for (const auto& link : links) {
            if (header_.*link.flag) {
                Add(link.key,
                    std::string(link.key) +
                        " is on but CreateStartMenuGroup is off: it is made only in the Start menu group");
            }
        }
    }

    // Each present document is compared with the ones before it, and only the first earlier match
    // is reported (the break). With three documents sharing one name, that gives two findings,
    // both naming the first document.
    void NamesUsedTwice() {
        const std::vector<Document> present = PresentDocuments(header_);
        for (auto d = present.begin(); d != present.end(); ++d) {
            for (auto earlier = present.begin(); earlier != d; ++earlier) {
                if (Key(DocumentFileName(header_, *earlier)) != Key(DocumentFileName(header_, *d))) continue;
                const std::string field(DocumentFieldName(*d));
                Add(field, field + ": the name " + Quoted(DocumentFileName(header_, *d)) + " is used by " +
                               std::string(DocumentFieldName(*earlier)) +
                               " too: one document would overwrite the other");
                break;
            }
        }
        const std::vector<InstallFile>& files = manifest_.package.files;
        std::unordered_map<std::u16string, size_t> first;
        for (size_t i = 0; i < files.size(); ++i) {
            // try_emplace keeps the index of the first file for each key. Every later file with
            // that key is therefore reported against the first one, not against the one just
            // before it.
            const auto [earlier, isFirst] = first.try_emplace(Key(files[i].name), i);
            if (isFirst) continue;
            const std::string& taken = files[earlier->second].name;
            // Relies on fileLines having one entry per package file, in the same order, so one
            // index serves both.
            const std::string line = std::to_string(manifest_.fileLines[earlier->second]);
            // Identical bytes read as "used on line N too", while different bytes with the same
            // key read as the same to Windows.
            const std::string same = taken == files[i].name
                                         ? "is used on line " + line + " too"
                                         : "is to Windows the same as " + Quoted(taken) + " on line " + line;
            Add(manifest_.fileLines[i], "the install file name " + Quoted(files[i].name) + " " + same +
                                            ": the second copy would overwrite the first");
        }
    }

    // The files the setup itself writes into the system folder, beside the install files.
    void NamesTheSetupWrites() {
        // The program copy and the log are always in the list. The .ico copy is listed only when
        // there is a desktop shortcut and an icon document, and readme.txt only when ReadmeMade
        // holds.
        struct Written {
            std::string name;
            const char* what;
        };
        std::vector<Written> written = {{header_.Title + ".exe", "the program copy"},
                                        {header_.Title + ".log", "the install log"}};
        if (header_.CreateDesktopIcon && manifest_.documents.contains(Document::Icon))
            written.push_back({header_.Title + ".ico", "the desktop shortcut's icon"});
        if (ReadmeMade()) written.push_back({"readme.txt", "the readme"});
        std::unordered_map<std::u16string, const Written*> byKey;
        // The pointers into `written` stay valid because the vector is not changed after this
        // loop.
        for (const Written& w : written) byKey.emplace(Key(w.name), &w);
        const std::vector<InstallFile>& files = manifest_.package.files;
        for (size_t i = 0; i < files.size(); ++i) {
            const auto found = byKey.find(Key(files[i].name));
            if (found == byKey.end()) continue;
            Add(manifest_.fileLines[i], "the install file name " + Quoted(files[i].name) + " is " +
                                            found->second->what + " " + Quoted(found->second->name) +
                                            " the setup writes into the system folder: one would overwrite "
                                            "the other");
        }
    }

    void PathLengths() {
        if (header_.CreateStartMenuGroup) GroupPaths();
        if (header_.CreateDesktopIcon && !header_.DesktopLinkName.empty()) {
            const size_t name = Length(header_.DesktopLinkName);
            // The desktop folder (37 characters), a backslash, the name and ".lnk" (4) make the
            // name plus 42. A 230-character name gives 272, over 259.
            const size_t length = std::strlen(kUsualDesktopFolder) + 1 + name + 4;
            if (length > kLongestPath) {
                // Subtracts the fixed part from the limit: 259 - 42 = 217 characters fit.
                const size_t fits = kLongestPath - (length - name);
                Add("DesktopLinkName",
                    "DesktopLinkName is " + std::to_string(name) +
                        " characters: on a usual Windows profile the desktop shortcut's path "
                        "would be " +
                        std::to_string(length) + " characters, more than the " +
                        std::to_string(kLongestPath) + " Windows allows; up to " + std::to_string(fits) +
                        " fit");
            }
        }
    }

    // The group folder, and the longest shortcut made in it; "<Title>" in a name stands for the title.
    void GroupPaths() {
        // Paths are the 83-character Programs folder plus a backslash (84 fixed) plus the title. A
        // shortcut adds another backslash and its name, with "<Title>" replaced by the title.
        const size_t title = Length(header_.Title);
        const size_t folderFixed = std::strlen(kUsualProgramsFolder) + 1;
        const bool readme = ReadmeMade();
        const struct {
            bool made;
            std::string_view name;
        } shortcuts[] = {{header_.CreateWebLink != 0, "<Title> on the Web.lnk"},
                         {header_.CreateUninstallLink != 0, "Uninstall <Title>.lnk"},
                         {header_.CreateConfigureLink != 0, "Configure <Title>.lnk"},
                         {header_.CreateRunLink != 0, "Run <Title>.lnk"},
                         {readme, header_.ReadmeFromBefore ? "Readme.lnk" : "Uninstall Readme.lnk"}};
        constexpr std::string_view kTitle = "<Title>";
        // The longest path as fixed characters and the number of times the title appears in it.
        size_t fixed = folderFixed, titles = 1, length = folderFixed + title;
        std::string_view longest;
        for (const auto& shortcut : shortcuts) {
            if (!shortcut.made) continue;
            const size_t inName = shortcut.name.find(kTitle) == std::string_view::npos ? 0 : 1;
            const size_t pathFixed = folderFixed + 1 + shortcut.name.size() - inName * kTitle.size();
            // The first made shortcut is always taken. A later one replaces it only if its path is
            // strictly longer for this title, so ties keep the earlier entry. "Run <Title>.lnk"
            // has 15 characters, giving 84 + 1 + 15 - 7 = 93 fixed characters and two titles.
            if (!longest.empty() && pathFixed + (1 + inName) * title <= length) continue;
            longest = shortcut.name;
            fixed = pathFixed;
            titles = 1 + inName;
            length = fixed + titles * title;
        }
        // A folder longer than its limit makes every shortcut in it longer than theirs.
        const size_t limit = longest.empty() ? kLongestFolderPath : kLongestPath;
        if (length <= limit) return;
        // Rounds down. For "Run <Title>.lnk": (259 - 93) / 2 = 83 title characters fit, and a
        // 100-character title gives 293.
        const size_t fits = (limit - fixed) / titles;
        const std::string what = longest.empty()
                                     ? "the Start menu group's folder would have a path of " +
                                           std::to_string(folderFixed + title) +
                                           " characters, more than the " + std::to_string(kLongestFolderPath)
                                     : "the path of its shortcut '" + std::string(longest) +
                                           "' in the Start menu group would be " + std::to_string(length) +
                                           " characters, more than the " + std::to_string(kLongestPath);
        Add("Title", "Title is " + std::to_string(title) + " characters: on a usual Windows profile " + what +
                         " Windows allows; titles of up to " + std::to_string(fits) + " characters fit");
    }

    // The program copy and the install log, and each install file, in the system folder.
    void SystemFolderPaths() {
        // "C:\Windows\System32" is 19 characters, so 20 with the backslash. The title then allows
        // 259 - 20 - 4 = 235 characters, leaving room for ".exe" or ".log", and an install file
        // name allows 239.
        const size_t folder = std::strlen(kSystemFolder) + 1;
        const size_t titleFits = kLongestPath - folder - 4;
        const size_t title = Length(header_.Title);
        if (title > titleFits) {
            Add("Title", "Title is " + std::to_string(title) +
                             " characters: the program copy and the install log (" + kSystemFolder +
                             "\\<Title>.exe and .log) would have paths of " +
                             std::to_string(folder + title + 4) + " characters, more than the " +
                             std::to_string(kLongestPath) + " Windows allows; titles of up to " +
                             std::to_string(titleFits) + " characters fit");
        }
        const std::vector<InstallFile>& files = manifest_.package.files;
        for (size_t i = 0; i < files.size(); ++i) {
            const size_t name = Length(files[i].name);
            if (folder + name <= kLongestPath) continue;
            Add(manifest_.fileLines[i], "the install file name is " + std::to_string(name) +
                                            " characters: its path in " + kSystemFolder + " would be " +
                                            std::to_string(folder + name) + " characters, more than the " +
                                            std::to_string(kLongestPath) +
                                            " Windows allows; names of up to " +
                                            std::to_string(kLongestPath - folder) + " characters fit");
        }
    }

    // References into the manifest: a Checks must not outlive the Manifest it was built from.
    const Manifest& manifest_;
    const TInstallData& header_;
    PackageEncoding encoding_;
    std::vector<ManifestFinding> findings_;
};

} // namespace

// A fresh Checks per call, so findings never carry over from one manifest to another.
std::vector<ManifestFinding> CheckManifest(const Manifest& manifest) {
    return Checks(manifest).Run();
}

std::string FormatFinding(const std::string& source, const ManifestFinding& finding, const char* severity) {
    return source + (finding.line > 0 ? ":" + std::to_string(finding.line) : std::string()) + ": " +
           severity + ": " + finding.message;
}

} // namespace ss
