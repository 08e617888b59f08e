#include "tools/mkpackage/Manifest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "install/package/PackageNames.h"

namespace ss {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::optional<int64_t> ParseNumber(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<uint8_t> ParseSwitch(std::string_view text) {
    const std::string lower = Lower(text);
    if (lower == "on" || lower == "1" || lower == "true") return 1;
    if (lower == "off" || lower == "0" || lower == "false") return 0;
    return std::nullopt;
}

std::optional<Document> DocumentOfField(std::string_view field) {
    for (Document d : kAllDocuments) {
        if (DocumentFieldName(d) == field) return d;
    }
    return std::nullopt;
}

class Parser {
public:
    Parser(const fs::path& baseDir, const std::string& sourceName) : baseDir_(baseDir), source_(sourceName) {}

    void Line(int number, std::string_view line) {
        line_ = number;
        line = Trim(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') return;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            Fail("expected 'Key = value', found '" + std::string(line) + "'");
        const std::string key(Trim(line.substr(0, equals)));
        const std::string value(Trim(line.substr(equals + 1)));
        if (key == "File") return InstallFileLine(value);

        const auto& fields = PackageHeaderFields();
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const HeaderField& f) { return f.name == key; });
        if (field == fields.end()) Fail("unknown key '" + key + "' (mkpackage --help lists the keys)");
        if (const auto seen = seenOnLine_.find(key); seen != seenOnLine_.end()) {
            Fail(key + " is given twice (first on line " + std::to_string(seen->second) + ")");
        }
        seenOnLine_[key] = number;
        switch (field->kind) {
        case HeaderFieldKind::String: StringField(*field, value); break;
        case HeaderFieldKind::Colour:
            description_.header.*field->number = NumberField(key, value, 0, 0xFFFFFF, "a colour 0x00BBGGRR");
            break;
        case HeaderFieldKind::Integer:
            description_.header.*field->number = NumberField(key, value, 0, 3, "a direction 0 to 3");
            break;
        case HeaderFieldKind::Switch: {
            const auto on = ParseSwitch(value);
            if (!on) Fail(key + ": '" + value + "' is not a switch (on, off, 1, 0, true, false)");
            description_.header.*field->flag = *on;
            break;
        }
        }
    }

    PackageDescription Finish() {
        line_ = 0;
        const TInstallData& header = description_.header;
        if (header.HasBackgroundImage && header.BackgroundImageFile.empty()) {
            Fail("HasBackgroundImage is on but no BackgroundImageFile is given");
        }
        for (Document d : PresentDocuments(header)) {
            const std::string field(DocumentFieldName(d));
            line_ = seenOnLine_.at(field);
            RequireFile(field, documentPaths_.at(d));
            for (Document earlier : PresentDocuments(header)) {
                if (earlier == d) break;
                if (Lower(DocumentFileName(header, earlier)) == Lower(DocumentFileName(header, d))) {
                    Fail(field + ": the name '" + DocumentFileName(header, d) + "' is already used by " +
                         std::string(DocumentFieldName(earlier)));
                }
            }
            description_.documents[d] = PackageContent::File(documentPaths_.at(d).string());
        }
        line_ = 0;
        if (description_.files.empty()) Fail("no install file: add a line 'File = <path>'");
        return std::move(description_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw EManifestError(source_ + (line_ > 0 ? ":" + std::to_string(line_) : std::string()) + ": " +
                             what);
    }

    fs::path Resolve(const std::string& value) const {
        const fs::path path(value);
        return path.is_absolute() ? path : baseDir_ / path;
    }

    void RequireFile(const std::string& what, const fs::path& path) const {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) Fail(what + ": cannot read the file '" + path.string() + "'");
    }

    void CheckName(const std::string& what, const std::string& name) const {
        const std::string problem = FileNameProblem(name);
        if (!problem.empty()) Fail(what + ": the name '" + name + "' " + problem);
    }

    void StringField(const HeaderField& field, const std::string& value) {
        const std::string key(field.name);
        const std::optional<Document> document = DocumentOfField(key);
        if (!document || value.empty()) {
            if ((key == "Title" || key == "DesktopLinkName") && !value.empty()) CheckName(key, value);
            description_.header.*field.text = value;
            return;
        }
        // The package stores the base name; the content comes from the local file.
        const fs::path path = Resolve(value);
        const std::string name = path.filename().string();
        CheckName(key, name);
        description_.header.*field.text = name;
        documentPaths_[*document] = path;
    }

    int32_t NumberField(const std::string& key, const std::string& value, int64_t low, int64_t high,
                        const char* expected) const {
        const std::optional<int64_t> number = ParseNumber(value);
        if (!number) Fail(key + ": '" + value + "' is not a number");
        if (*number < low || *number > high) Fail(key + ": '" + value + "' is not " + expected);
        return static_cast<int32_t>(*number);
    }

    void InstallFileLine(const std::string& value) {
        if (value.empty()) Fail("File: a path is needed");
        const fs::path path = Resolve(value);
        RequireFile("File", path);
        const std::string name = path.filename().string();
        CheckName("File '" + value + "'", name);
        for (const InstallFile& earlier : description_.files) {
            if (Lower(earlier.name) == Lower(name))
                Fail("File '" + value + "': the name '" + name + "' is used twice");
        }
        description_.files.push_back({name, PackageContent::File(path.string())});
    }

    fs::path baseDir_;
    std::string source_;
    int line_ = 0;
    PackageDescription description_;
    std::map<std::string, int> seenOnLine_;
    std::map<Document, fs::path> documentPaths_;
};

} // namespace

PackageDescription ParseManifest(std::string_view text, const fs::path& baseDir,
                                 const std::string& sourceName) {
    Parser parser(baseDir, sourceName);
    int number = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        parser.Line(++number, text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parser.Finish();
}

PackageDescription ReadManifest(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EManifestError("cannot read the manifest '" + path.string() + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseManifest(text.str(), path.parent_path(), path.string());
}

std::string_view ManifestHelp() {
    return R"(The manifest is a text file with one 'Key = value' per line. Blanks around keys and values
are ignored; empty lines and lines starting with '#' or ';' are comments. Keys are spelt exactly as
below; each may appear once, except File. A key left out is empty, 0 or off. Relative paths count
from the manifest's folder.

Texts (ANSI bytes, stored as they stand):
  Title                 name of the screensaver: captions, Start menu group, uninstall entry, and the
                        base name of the installed Title.scr/.exe/.log/.ico; a plain file name
  Copyright             line shown on the background window
  Url                   home page, target of the "on the Web" shortcut
  DesktopLinkName       base name of the desktop shortcut file; a plain file name
  ThemeName             display name of the wizard's theme (e.g. MetalLuna); unknown names keep the default

Documents (a local file path; the package stores its base name and its content; empty = none):
  LicenseFile           licence text; without it the licence page is skipped
  BeforeFile            text shown before installing
  AfterFile             text shown after installing
  IconFile              Windows .ico file for the desktop shortcut (stored even when CreateDesktopIcon is off)
  BackgroundImageFile   JPEG picture centred on the background window; stored only when
                        HasBackgroundImage is on, and then required

Colours (0x00BBGGRR, red in the low byte; hex with 0x or decimal, 0 to 0xFFFFFF):
  BackgroundStartColor  first colour of the background gradient
  BackgroundEndColor    last colour of the background gradient

Number:
  BackgroundDirection   gradient direction, 0 to 3

Switches (on/off, 1/0, true/false):
  ShowBackground        cover the screen with the background window
  CreateStartMenuGroup  create the Start menu group and its shortcuts
  CreateWebLink         home page shortcut in the group
  CreateUninstallLink   uninstall shortcut in the group
  CreateConfigureLink   configure shortcut in the group
  CreateRunLink         run shortcut in the group
  CreateDesktopIcon     desktop shortcut to the screensaver
  HasBackgroundImage    the package carries BackgroundImageFile
  CreateReadme          install a copy of one information document as readme.txt
  ReadmeFromBefore      on: the readme is BeforeFile; off: AfterFile

Install files (at least one; copied in this order to the Windows system directory under their base names):
  File = <path>         one line per file; the screensaver itself is expected as <Title>.scr

Names that go into folders (Title, DesktopLinkName, document and install file names) must be plain file
names: no \ / : * ? " < > |, no control characters, not . or .., not a device name such as CON or NUL.
Two documents, or two install files, may not share a name.

Example:
  Title = My Saver
  Copyright = (c) 2024 Example
  LicenseFile = docs/license.txt
  BackgroundStartColor = 0x00FF0000
  ShowBackground = on
  CreateStartMenuGroup = on
  CreateRunLink = on
  DesktopLinkName = My Saver
  File = build/My Saver.scr
)";
}

} // namespace ss
