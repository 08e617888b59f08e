/*
 * Reads the icon and version resources of a setup program's stub and either prints them for a
 * listing or turns them back into Setup... manifest lines and an .ico file. Both public functions
 * go through ReadIdentity, which copies every byte before the package's offset into memory and
 * passes it to pe::ReadStubIdentity. ListIdentity puts any read error into the listing itself
 * instead of throwing. ExtractIdentity returns nothing for an unreadable or unmarked stub, refuses
 * a marked stub that lacks its icon or version information, and otherwise emits SetupIcon, then
 * SetupVersion when it is consistent, then one line for each string row found.
 */
#include "tools/mkpackage/IdentityLines.h"

#include <sstream>

#include "platform/core/Stream.h"
#include "tools/mkpackage/Extraction.h"
#include "tools/mkpackage/ManifestValue.h"
#include "tools/mkpackage/PackageTexts.h"
#include "tools/mkpackage/SetupKeys.h"
#include "tools/mkpackage/TextEncoding.h"
#include "tools/peresources/ResourceError.h"
#include "tools/peresources/SetupIdentity.h"

namespace ss {

namespace {

// A stub larger than this is not one of ours; its resources are not read.
constexpr int64_t kLargestStub = 64 * 1024 * 1024;

// The stub is everything before the package, so the package's offset is its size in bytes.
pe::StubIdentity ReadIdentity(Stream& stream, const SetupContents& contents) {
    // The cap bounds the allocation and keeps the size within the int32_t that ReadBuffer takes,
    // since 64 MiB is far below INT32_MAX.
    if (contents.location.offset > kLargestStub) throw pe::EResourceError("the stub is larger than 64 MiB");
    std::vector<uint8_t> stub(static_cast<size_t>(contents.location.offset));
    // Reading starts at byte 0 whatever position an earlier reader left the stream at.
    stream.SetPosition(0);
    stream.ReadBuffer(stub.data(), static_cast<int32_t>(stub.size()));
    return pe::ReadStubIdentity(stub);
}

std::string VersionText(const pe::VersionNumber& version) {
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]) +
           "." + std::to_string(version[3]);
}

// A version text in any letters; a lone surrogate, which no text holds, shows as such.
std::string ListedText(std::u16string_view text) {
    const std::optional<std::string> utf8 = Utf16ToUtf8(text);
    // A convertible text is formatted as a UTF-8 manifest value, so it reads as a manifest would
    // give it.
    return utf8 ? FormatManifestText(*utf8, PackageEncoding::Utf8) : "(a lone UTF-16 surrogate)";
}

} // namespace

// Builds the "identity" block: whether mkpackage wrote it, the icon's images, the two fixed
// versions, the string table's key, and each string name padded into a column with its value.
std::string ListIdentity(Stream& stream, const SetupContents& contents) {
    std::ostringstream out;
    out << "\nidentity";
    pe::StubIdentity identity;
    // Any Exception from reading the resources ends the block with its message, so the rest of the
    // listing is still printed.
    try {
        identity = ReadIdentity(stream, contents);
    } catch (const Exception& e) {
        out << ": the stub's resources cannot be read: " << e.Message() << "\n";
        return out.str();
    }
    out << (identity.written ? " (written by mkpackage)" : " (the stub's own)") << "\n  icon                ";
    if (identity.icon.empty()) out << " none";
    // The first image is preceded by a blank and each further one by a comma.
    for (size_t i = 0; i < identity.icon.size(); ++i)
        out << (i == 0 ? " " : ", ") << pe::DescribeIconImage(identity.icon[i]);
    out << "\n";
    // Without version information there are no fixed numbers or strings, so the block ends here.
    if (!identity.version) {
        out << "  no version information\n";
        return out.str();
    }
    out << "  fixed versions       file " << VersionText(identity.version->FileVersion()) << ", product "
        << VersionText(identity.version->ProductVersion()) << "\n";
    // The stub's own names, which no manifest gave: shown safe for a terminal.
    const std::optional<std::string> table = Utf16ToUtf8(identity.version->TableKey());
    // A table key that is not valid UTF-16 prints as "?".
    out << "  strings              " << PrintableText(table.value_or("?")) << "\n";
    for (const auto& [key, text] : identity.version->Strings()) {
        const std::string name = PrintableText(Utf16ToUtf8(key).value_or("?"));
        // Names shorter than 18 characters are padded to 18 and longer ones get a single blank, so
        // "FileVersion" (11 characters) is followed by 7 blanks before " = ".
        out << "    " << name << std::string(name.size() < 18 ? 18 - name.size() : 1, ' ') << " = "
            << ListedText(text) << "\n";
    }
    return out.str();
}

ExtractedIdentity ExtractIdentity(Stream& stream, const SetupContents& contents) {
    pe::StubIdentity identity;
    try {
        identity = ReadIdentity(stream, contents);
    } catch (const Exception&) {
        return {}; // no readable resources: no marker either
    }
    // An unmarked stub yields no lines and no icon, so a build from the extracted manifest copies
    // the stub unchanged.
    if (!identity.written) return {};
    // A marked stub always had every row written, so a missing icon or version means it cannot be
    // rebuilt as it was, and extraction is refused.
    if (identity.icon.empty() || !identity.version)
        throw EExtractRefused("the stub's identity is not whole: its icon or version information is missing");

    // The Setup... keys are texts of the package's encoding, as the texts they default to.
    const PackageEncoding encoding = contents.location.encoding;
    // The strings are copied into a map for lookup by name; emplace keeps the first value when a
    // key repeats.
    std::map<std::u16string, std::u16string> strings;
    for (auto& [key, text] : identity.version->Strings()) strings.emplace(key, text);
    // The lambda yields nothing for an absent string and throws when a present string cannot be
    // held in the package's encoding, naming which limit was hit.
    const auto text = [&](std::u16string_view name) -> std::optional<std::string> {
        const auto found = strings.find(std::u16string(name));
        if (found == strings.end()) return std::nullopt;
        const std::optional<std::string> stored = PackageTextFromUtf16(found->second, encoding);
        if (!stored) {
            throw EExtractRefused(
                "the version string " + Utf16ToUtf8(name).value_or("?") + " holds characters " +
                (encoding == PackageEncoding::Utf8 ? "that are not Unicode (a lone surrogate)"
                                                   : "outside Windows-1252"));
        }
        return stored;
    };

    ExtractedIdentity extracted;
    // Every image of the stub's icon goes into one .ico file that the SetupIcon line below refers
    // to by kExtractedIcon.
    extracted.icon = pe::WriteIconFile(identity.icon);
    extracted.lines.emplace_back(kSetupIcon, kExtractedIcon);
    // The version as one key only when the strings and fixed numbers agree; otherwise the stub's own stays.
    const std::optional<std::string> fileVersion = text(u"FileVersion");
    if (fileVersion && fileVersion == text(u"ProductVersion") &&
        identity.version->FileVersion() == identity.version->ProductVersion()) {
        try {
            if (pe::ParseVersionNumber(*fileVersion) == identity.version->FileVersion())
                extracted.lines.emplace_back(kSetupVersion, FormatManifestText(*fileVersion, encoding));
        } catch (const pe::EResourceError&) {
            // A version string that is no version: the stub's own, not one a manifest gave.
        }
    }
    // Each row pairs a Setup... key with the version string it fills; a string the stub lacks
    // produces no line.
    const std::pair<std::string_view, std::u16string_view> rows[] = {{kSetupProductName, u"ProductName"},
                                                                     {kSetupDescription, u"FileDescription"},
                                                                     {kSetupCompany, u"CompanyName"},
                                                                     {kSetupCopyright, u"LegalCopyright"},
                                                                     {kSetupFileName, u"OriginalFilename"}};
    for (const auto& [key, name] : rows)
        if (const std::optional<std::string> value = text(name))
            extracted.lines.emplace_back(key, FormatManifestText(*value, encoding));
    return extracted;
}

} // namespace ss
