/*
 * Parses a mkpackage manifest into a Manifest. The bytes are first decoded to UTF-8, then a Parser
 * walks the lines twice: once for PackageEncoding alone, since the stored form of every text
 * depends on it, and once for every key. Finish then resolves the documents, whose handling
 * depends on switches that may appear on any line, and requires at least one File. Every problem
 * is thrown with the source name and, where one applies, the line number; files that cannot be
 * read raise EManifestUnreadable instead of EManifestError.
 */
#include "tools/mkpackage/Manifest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "install/package/PackageNames.h"
#include "platform/core/Utf8Text.h"
#include "tools/mkpackage/ManifestValue.h"
#include "tools/mkpackage/PackageTexts.h"
#include "tools/mkpackage/TextEncoding.h"
#include "platform/core/Utf8Path.h"

namespace ss {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view text) {
    // Trimming CR as a blank takes care of CRLF line ends, since lines are split at LF only.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char cast keeps bytes above 127, such as UTF-8 trail bytes, within tolower's
    // defined range.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A stored int32: decimal (a sign allowed) or hex with 0x, up to 0xFFFFFFFF.
std::optional<int32_t> ParseWord(std::string_view text) {
    // A leading 0x or 0X switches to base 16 before from_chars runs; from_chars itself takes no
    // plus sign, so "+5" is rejected.
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // An empty text, a parse error or any characters left after the number all reject the value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Values from INT32_MIN up to UINT32_MAX are accepted, and those above INT32_MAX wrap through
    // uint32_t, so 0xFFFFFFFF becomes -1 and 0x80000000 becomes INT32_MIN.
    if (value < INT32_MIN || value > int64_t{UINT32_MAX}) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::string Hex(unsigned char byte) {
    char hex[8];
    // Always two upper-case hex digits, so byte 9 prints as "0x09".
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return hex;
}

// The manifest as UTF-8: as it stands when it is UTF-8, otherwise read in the ANSI code page.
std::string DecodeManifest(std::string_view bytes, const CodePageTable& ansi, const std::string& source) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The byte order mark is dropped before the check, so a UTF-8 file saved with one is still
    // read as UTF-8.
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    // Valid UTF-8 takes precedence, so a pure ASCII manifest never goes through the code page.
    if (IsValidUtf8(bytes)) return std::string(bytes);
    CodePageText text = CodePageToUtf8(ansi, bytes);
    // undefinedAt is npos only when every byte had a character in the code page.
    if (text.undefinedAt == std::string::npos) return std::move(text.utf8);
    // A line end is never part of a two-byte sequence: every trail byte lies above ASCII's controls.
    const auto line = 1 + std::count(bytes.begin(), bytes.begin() + text.undefinedAt, '\n');
    std::string undefined = text.undefinedLength == 1 ? "the byte" : "the bytes";
    for (size_t i = 0; i < text.undefinedLength; ++i)
        undefined += " " + Hex(static_cast<unsigned char>(bytes[text.undefinedAt + i]));
    if (text.cutShort) undefined += " at the end";
    throw EManifestError(source + ":" + std::to_string(line) + ": the manifest is not UTF-8, and code page " +
                         std::to_string(ansi.number) + " (--codepage) has no character for " + undefined);
}

struct ManifestEntry {
    std::string key;
    std::string value;
};

bool IsBlankOrComment(std::string_view line) {
    line = Trim(line);
    // Comment marks count only as a line's first non-blank character, so a '#' inside a value
    // stays part of the value.
    return line.empty() || line.front() == '#' || line.front() == ';';
}

// The key and value of a line; nothing for a line without '='.
std::optional<ManifestEntry> EntryOf(std::string_view line) {
    line = Trim(line);
    // Only the first '=' splits the line, so "Url = a?b=c" gives the key "Url" and the value
    // "a?b=c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return ManifestEntry{std::string(Trim(line.substr(0, equals))),
                         std::string(Trim(line.substr(equals + 1)))};
}

std::optional<Document> DocumentOfField(std::string_view field) {
    // Field names must match exactly, letter case included.
    for (Document d : kAllDocuments) {
        if (DocumentFieldName(d) == field) return d;
    }
    return std::nullopt;
}

// Holds the manifest being built across both passes: EncodingLine must see every line before Line
// sees any, and Finish is called once at the end because it moves the manifest out.
class Parser {
public:
    Parser(const fs::path& baseDir, const std::string& sourceName) : baseDir_(baseDir) {
        manifest_.source = sourceName;
        // UTF-8 is the encoding when no PackageEncoding line appears.
        manifest_.package.encoding = PackageEncoding::Utf8;
    }

    // The package's encoding decides how every text is stored, so it is read before any other line,
    // wherever it stands.
    void EncodingLine(int number, std::string_view line) {
        // Malformed lines and other keys are skipped here; the second pass reports them.
        if (IsBlankOrComment(line)) return;
        const std::optional<ManifestEntry> entry = EntryOf(line);
        if (!entry || entry->key != kPackageEncodingKey) return;
        // line_ is set before any Fail so that the error names this line.
        line_ = number;
        // encodingLine_ stays 0 until the key is seen, which works because line numbers start at
        // 1.
        if (encodingLine_ > 0) {
            Fail(entry->key + " is given twice (first on line " + std::to_string(encodingLine_) + ")");
        }
        const std::optional<PackageEncoding> encoding = EncodingOfValue(entry->value);
        if (!encoding) {
            Fail(entry->key + ": '" + entry->value +
                 "' is not an encoding a package holds (utf-8 or windows-1252)");
        }
        encodingLine_ = number;
        manifest_.package.encoding = *encoding;
    }

    void Line(int number, std::string_view line) {
        // Setting line_ first lets every handler below name this line when it fails.
        line_ = number;
        if (IsBlankOrComment(line)) return;
        const std::optional<ManifestEntry> entry = EntryOf(line);
        if (!entry) Fail("expected 'Key = value', found '" + std::string(Trim(line)) + "'");
        const auto& [key, value] = *entry;
        // PackageEncoding was fully handled in the first pass.
        if (key == kPackageEncodingKey) return;
        // File may repeat, so it bypasses the keyLines check; Setup... keys keep their own record
        // of lines in setupKeys.
        if (key == "File") return InstallFileLine(value);
        if (IsSetupKey(key)) return SetupKeyLine(key, value);

        const auto& fields = PackageHeaderFields();
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const HeaderField& f) { return f.name == key; });
        if (field == fields.end()) Fail("unknown key '" + key + "' (mkpackage --help lists the keys)");
        // keyLines records the first line of each header key, both for this duplicate message and
        // so that Finish can name a document's line.
        if (const auto seen = manifest_.keyLines.find(key); seen != manifest_.keyLines.end()) {
            Fail(key + " is given twice (first on line " + std::to_string(seen->second) + ")");
        }
        manifest_.keyLines[key] = number;
        TInstallData& header = manifest_.package.header;
        switch (field->kind) {
        case HeaderFieldKind::String: StringField(*field, value); break;
        case HeaderFieldKind::Colour:
        // Colours and plain numbers share the same parsing and the same int32_t member pointer.
        case HeaderFieldKind::Integer: header.*field->number = Word(key, value); break;
        case HeaderFieldKind::Switch: SwitchField(*field, value); break;
        }
    }

    Manifest Finish() {
        TInstallData& header = manifest_.package.header;
        // line_ is reset to 0 because the problem involves two keys, so the message names no line.
        if (header.HasBackgroundImage && header.BackgroundImageFile.empty()) {
            line_ = 0;
            Fail("HasBackgroundImage is on but no BackgroundImageFile is given");
        }
        const std::vector<Document> present = PresentDocuments(header);
        // documentValues_ holds only documents given a non-empty value, each of which has its line
        // in keyLines, so at() finds it.
        for (const auto& [document, value] : documentValues_) {
            const std::string field(DocumentFieldName(document));
            line_ = manifest_.keyLines.at(field);
            // The picture with its switch off stays a text, never read.
            if (std::find(present.begin(), present.end(), document) == present.end()) {
                header.*DocumentField(document) = Stored(field, value);
                continue;
            }
            const fs::path path = Resolve(field, value);
            // The header keeps only the base name, checked as a file name, before the file's
            // existence is required, so a bad name is reported ahead of a missing file.
            header.*DocumentField(document) = StoredName(field, path);
            RequireFile(field, path);
            manifest_.documents[document] = path;
            manifest_.package.documents[document] = PackageContent::File(Utf8OfPath(path));
        }
        line_ = 0;
        // Every manifest needs at least one File line.
        if (manifest_.package.files.empty()) Fail("no install file: add a line 'File = <path>'");
        // manifest_ is moved out, so the Parser cannot be used after Finish.
        return std::move(manifest_);
    }

private:
    // Messages are EManifestError by default and EManifestUnreadable when a file cannot be read;
    // "source:line: " is the prefix when line_ is above 0, otherwise just "source: ".
    template <class Error = EManifestError> [[noreturn]] void Fail(const std::string& what) const {
        // Escaped here: an exception's message ends at its first NUL.
        throw Error(PrintableText(manifest_.source +
                                  (line_ > 0 ? ":" + std::to_string(line_) : std::string()) + ": " + what));
    }

    // Finds the header's text member for a document by matching field names; the callers
    // dereference the result, so each document they pass must name a text field of the header.
    static std::string TInstallData::*DocumentField(Document document) {
        for (const HeaderField& field : PackageHeaderFields()) {
            if (field.name == DocumentFieldName(document)) return field.text;
        }
        return nullptr;
    }

    fs::path Resolve(const std::string& what, const std::string& value) const {
        // A NUL byte is rejected before the path is built from the UTF-8 text.
        if (value.find('\0') != std::string::npos) Fail(what + ": a path cannot hold the byte 0x00");
        const fs::path path = PathFromUtf8(value);
        // A relative path is taken from the manifest's folder, so "docs/license.txt" in /m
        // resolves to /m/docs/license.txt; an absolute path stays as given.
        return path.is_absolute() ? path : baseDir_ / path;
    }

    void RequireFile(const std::string& what, const fs::path& path) const {
        std::error_code error;
        // With the error_code overloads, a failed check counts as not being a file or folder and
        // falls through to an error.
        if (fs::is_regular_file(path, error)) return;
        const std::string quoted = "'" + Utf8OfPath(path) + "'";
        if (fs::is_directory(path, error))
            Fail<EManifestUnreadable>(what + ": " + quoted + " is a folder, not a file");
        Fail<EManifestUnreadable>(what + ": cannot read the file " + quoted);
    }

    // The UTF-8 text as the package stores it, in its encoding.
    std::string Stored(const std::string& what, const std::string& utf8) const {
        // In windows-1252 a character outside that code page fails, with its code point named in
        // the message; UTF-8 accepts every character.
        EncodedText stored = PackageTextFromUtf8(utf8, manifest_.package.encoding);
        if (stored.unheld) {
            Fail(what + ": the character " + CodePointName(*stored.unheld) +
                 " cannot be stored: PackageEncoding = windows-1252 holds Windows-1252 texts only");
        }
        return std::move(stored.bytes);
    }

    // The stored base name of a local file.
    std::string StoredName(const std::string& what, const fs::path& path) const {
        // Only the file name part is stored, so "build/My Saver.scr" becomes "My Saver.scr" in the
        // package's encoding.
        const std::string name = Stored(what, Utf8OfPath(path.filename()));
        CheckName(what, name);
        return name;
    }

    void CheckName(const std::string& what, const std::string& name) const {
        const PackageEncoding encoding = manifest_.package.encoding;
        // FileNameProblem returns an empty string for an acceptable name; otherwise its text
        // completes the message.
        const std::string problem = FileNameProblem(name, encoding);
        if (!problem.empty())
            Fail(what + ": the name '" + PackageTextToUtf8(name, encoding) + "' " + problem);
    }

    // Any EManifestValue from parsing becomes a manifest error prefixed with the key and naming
    // the current line; Fail never returns, so nothing follows the catch.
    ManifestText Text(const std::string& key, const std::string& value, bool lengthAllowed) const {
        try {
            return ParseManifestText(value, lengthAllowed);
        } catch (const EManifestValue& e) {
            Fail(key + ": " + e.Message());
        }
    }

    void StringField(const HeaderField& field, const std::string& value) {
        const std::string key(field.name);
        const ManifestText text = Text(key, value, true);
        // A stored length from the "" (length -1) form is kept under the key, so an empty text can
        // be written with its original length.
        if (text.storedLength) manifest_.package.storedWords[key] = *text.storedLength;
        const std::optional<Document> document = DocumentOfField(key);
        // A document's path becomes its base name, or a stored text, once it is known whether the document
        // is present; until then the path stands in the header, so that the header announces it.
        if (document && !text.text.empty()) {
            documentValues_[*document] = text.text;
            manifest_.package.header.*field.text = text.text;
            return;
        }
        const std::string stored = Stored(key, text.text);
        // Title and DesktopLinkName become file names on the target system, so a non-empty one
        // must pass the same name check as a file; an empty one is left unchecked.
        if ((key == "Title" || key == "DesktopLinkName") && !stored.empty()) CheckName(key, stored);
        manifest_.package.header.*field.text = stored;
    }

    int32_t Word(const std::string& key, const std::string& value) const {
        const std::optional<int32_t> word = ParseWord(value);
        if (!word) Fail(key + ": '" + value + "' is not a number (decimal, or hex with 0x; 32 bits)");
        return *word;
    }

    // on and off are 1 and 0; a number is the stored word as it stands, of which the low byte counts.
    void SwitchField(const HeaderField& field, const std::string& value) {
        const std::string key(field.name);
        const std::string lower = Lower(value);
        int32_t word = 0;
        // Lower makes the words case-insensitive, so "ON" and "True" both give 1.
        if (lower == "on" || lower == "true") {
            word = 1;
        } else if (lower != "off" && lower != "false") {
            const std::optional<int32_t> number = ParseWord(value);
            if (!number) {
                Fail(key + ": '" + value + "' is not a switch (on, off, true, false, or the stored number)");
            }
            word = *number;
        }
        // Only the low byte goes into the header flag: 2 gives 2, while 0x100 gives 0 with the
        // switch off.
        manifest_.package.header.*field.flag = static_cast<uint8_t>(word & 0xFF);
        // Any word other than 0 or 1 is recorded whole, so the stored number can be written back
        // exactly.
        if (word != 0 && word != 1) manifest_.package.storedWords[key] = word;
    }

    void InstallFileLine(const std::string& value) {
        // File takes no stored length, so the length form is refused here.
        const std::string path = Text("File", value, false).text;
        if (path.empty()) Fail("File: a path is needed");
        const fs::path resolved = Resolve("File", path);
        // The message names the path as written, so that among several File lines the failing one
        // is clear.
        const std::string name = StoredName("File '" + path + "'", resolved);
        RequireFile("File", resolved);
        // Install files keep their manifest order; files and fileLines grow together, so the same
        // index gives a file's resolved path and its line.
        manifest_.package.files.push_back({name, PackageContent::File(Utf8OfPath(resolved))});
        manifest_.files.push_back(resolved);
        manifest_.fileLines.push_back(line_);
    }

    void SetupKeyLine(const std::string& key, const std::string& value) {
        if (const auto seen = manifest_.setupKeys.find(key); seen != manifest_.setupKeys.end())
            Fail(key + " is given twice (first on line " + std::to_string(seen->second.line) + ")");
        const std::string text = Text(key, value, false).text;
        // Text keys are stored in the package's encoding, while SetupIcon is a path that stays
        // UTF-8 and resolved against the manifest's folder.
        if (key != kSetupIcon) {
            manifest_.setupKeys[key] = {line_, Stored(key, text)};
            return;
        }
        if (text.empty()) Fail(key + ": a path is needed");
        manifest_.setupKeys[key] = {line_, Utf8OfPath(Resolve(key, text))};
    }

    // baseDir_ is the folder that relative paths resolve against.
    fs::path baseDir_;
    // line_ is the line being handled, which Fail names; 0 means no line.
    int line_ = 0;
    int encodingLine_ = 0;
    Manifest manifest_;
    // Document values are held here until Finish knows which documents are present.
    std::map<Document, std::string> documentValues_;
};

} // namespace

// Decodes the manifest, runs both passes over every line and finishes; sourceName heads every
// error message.
Manifest ParseManifest(std::string_view bytes, const fs::path& baseDir, const std::string& sourceName,
                       const CodePageTable& ansi) {
    const std::string decoded = DecodeManifest(bytes, ansi, sourceName);
    const auto eachLine = [&](auto&& take) {
        std::string_view text = decoded;
        for (int number = 1; !text.empty(); ++number) {
            // When no LF remains, find returns npos and min clamps it to the end, so the last line
            // needs no line end.
            const size_t end = std::min(text.find('\n'), text.size());
            take(number, text.substr(0, end));
            text.remove_prefix(std::min(end + 1, text.size()));
        }
    };
    Parser parser(baseDir, sourceName);
    // This pass must cover every line first, because PackageEncoding may follow the texts it
    // governs.
    eachLine([&](int number, std::string_view line) { parser.EncodingLine(number, line); });
    eachLine([&](int number, std::string_view line) { parser.Line(number, line); });
    return parser.Finish();
}

Manifest ReadManifest(const fs::path& path, const CodePageTable& ansi) {
    const std::string name = Utf8OfPath(path);
    std::error_code error;
    // A folder is reported separately, with a hint to name the file inside it, before any attempt
    // to open it.
    if (fs::is_directory(path, error)) {
        throw EManifestUnreadable("the manifest '" + name + "' is a folder: name the manifest file in it");
    }
    // Binary mode keeps the bytes as they are, CR included, for decoding and trimming later.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EManifestUnreadable("cannot read the manifest '" + name + "'");
    std::ostringstream text;
    text << in.rdbuf();
    // bad() catches a read that failed partway after a successful open.
    if (in.bad()) throw EManifestUnreadable("cannot read the manifest '" + name + "'");
    // The manifest's own folder becomes the base for its relative paths.
    return ParseManifest(text.str(), path.parent_path(), name, ansi);
}

// The key reference printed by mkpackage --help, which the unknown-key error points to.
std::string_view ManifestHelp() {
    return R"(The manifest is a text file with one 'Key = value' per line. Blanks around keys and values
are ignored; empty lines and lines starting with '#' or ';' are comments. Keys are spelt exactly as
below; each may appear once, except File. A key left out is empty, 0 or off. Relative paths count
from the manifest's folder.

Encoding: a manifest that is valid UTF-8 is read as UTF-8, with or without a byte order mark (as
Notepad saves it); any other is read as ANSI: Windows-1252, or the code page --codepage names (bytes it
has no character for are an error naming the line). Line ends may be CRLF or LF.
  PackageEncoding       how the package stores every text and name:
                          utf-8         (the default) UTF-8, exactly as the manifest gives it, so that any
                                        letters are shown and installed as written on every system; the
                                        package says so, and setup programs read it whatever the system's
                                        code page
                          windows-1252  the form of packages written before texts could be UTF-8: bytes
                                        the setup program reads in the system's ANSI code page; a
                                        character Windows-1252 cannot hold (such as U+4E2D) is an error
                                        naming the line
                        --extract writes it, so that building again gives the same bytes.

Texts (see "Exact forms" for blanks at either end and control characters):
  Title                 name of the screensaver: captions, Start menu group, uninstall entry, and the
                        base name of the installed Title.scr/.exe/.log/.ico; a plain file name
  Copyright             line shown on the background window
  Url                   home page, target of the "on the Web" shortcut
  DesktopLinkName       base name of the desktop shortcut file; a plain file name
  ThemeName             display name of the wizard's theme: Flat, Highlight, Lines, Luna, MetalLuna (the
                        default, also for an unknown name), Advanced, Cool Flat, OfficeXP, KDE, No Theme

Documents (a local file path; the package stores its base name and its content; empty = none):
  LicenseFile           licence text; without it the licence page is skipped
  BeforeFile            text shown before installing
  AfterFile             text shown after installing
  IconFile              Windows .ico file for the desktop shortcut (stored even when CreateDesktopIcon is off)
  BackgroundImageFile   JPEG picture centred on the background window; read and stored only when
                        HasBackgroundImage is on, and then required; with it off the value is stored as it
                        stands, as a text

Colours (0x00BBGGRR, red in the low byte; hex with 0x or decimal; a high byte set is warned about):
  BackgroundStartColor  first colour of the background gradient
  BackgroundEndColor    last colour of the background gradient

Number:
  BackgroundDirection   gradient direction, 0 to 3 (another number is warned about)

Switches (on/off, true/false, or the number stored: 1, 0, or any other, of which the low byte counts):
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

The setup program's own name, version and icon. They are not part of the package: mkpackage writes them
into the resources of its copy of the stub. Without any of these keys the stub is copied unchanged; with
any of them every row is written, the keys left out by their defaults. Texts are of at most 255 UTF-16
units and, like every text of the manifest, in PackageEncoding (Windows-1252 holds fewer characters).
  SetupIcon             .ico file, every image of it (PNG images too); default: the IconFile document when
                        it is an icon, else the stub's own icon
  SetupVersion          1 to 4 numbers from 0 to 65535 (2.1 is 2.1.0.0): FileVersion and ProductVersion,
                        the numbers and the texts; default: the stub's own
  SetupProductName      ProductName; default: Title
  SetupDescription      FileDescription; default: Title + " Setup"
  SetupCompany          CompanyName; default: none
  SetupCopyright        LegalCopyright; default: Copyright
  SetupFileName         OriginalFilename, and InternalName (the same without its extension); default:
                        Title + " Setup.exe"

Names that go into folders (Title, DesktopLinkName, document and install file names) must be plain file
names in either encoding: no \ / : * ? " < > |, no control characters, not . or .., not a device name
(CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM1 to COM9, LPT1 to LPT9, and COM or LPT with a superscript 1, 2
or 3), with or without an extension.

Checks: warnings that name their line (errors with --strict, and then nothing is written) about
  - an empty Title (the shortcuts would land in the Start menu itself as 'Run .lnk', the program copy and
    the install log in the system folder as '.exe' and '.log');
  - no install file named <Title>.scr;
  - a ThemeName that is not one of the ten themes;
  - an IconFile without an icon file's header;
  - a BackgroundImageFile the setup program's own JPEG decoder cannot decode (it is decoded at build
    time): Install.exe would show the error box 'JPEG error #N' at start, then the wizard without it;
  - CreateWebLink without Url, CreateDesktopIcon without DesktopLinkName, CreateReadme without the
    document it reads from, a link switch (or CreateReadme) without CreateStartMenuGroup;
  - two documents, or two install files, that Windows takes for one (names compared as Windows compares
    them: without letter case, in every alphabet, and without dots and blanks at the end: 'dupe' and
    'DUPE.');
  - an install file the setup overwrites with its own: <Title>.exe, <Title>.log, <Title>.ico (desktop
    icon with IconFile), readme.txt (CreateReadme with the Start menu group);
  - a colour with its high byte set, a direction outside 0 to 3;
  - a path that would be too long (more than 259 characters, counted as Windows counts them, in UTF-16
    units: a character beyond U+FFFF counts twice): the shortcuts and the group folder in a usual
    profile's Start menu, the desktop shortcut, and in C:\Windows\System32 the program copy and the
    install log (a Title of up to 235 characters) and each install file (up to 239).

Exact forms (mkpackage --extract writes them where needed, so that nothing is lost):
  Key = "text"          a quoted text or path: keeps blanks at either end; \" \\ \xHH and \uHHHH stand
                        for a quote, a backslash, the character of the Windows-1252 byte HH (\x0D is a
                        carriage return, \x80 the euro sign, \x81 U+0081) and the character U+HHHH, in
                        either encoding; a value that starts with a quote is always read this way
  Key = "" (length -1)  an empty text stored with a negative length, as some writers store it
  Switch = 2            a switch stored as 2 (on, as any number with a low byte other than 0)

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
