#include "tools/mkpackage/ManifestIdentity.h"

#include "platform/core/Stream.h"
#include "platform/core/Utf8Path.h"
#include "tools/mkpackage/PackageTexts.h"
#include "tools/peresources/ResourceError.h"

namespace ss {

namespace {

// Larger than any icon or stub this tool is meant for; keeps a wrong path from filling memory.
constexpr int64_t kLargestFileRead = 256 * 1024 * 1024;

// The 256 MiB cap also keeps the size within the int32_t passed to ReadBuffer: 268435456 is below
// 2147483647.
std::vector<uint8_t> ReadWhole(const std::string& path) {
    FileStream file(path, FileMode::OpenReadDenyWrite);
    if (file.Size() > kLargestFileRead)
        throw Exception("'" + path + "' is too large (" + std::to_string(file.Size()) + " bytes)");
    std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
    file.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
}

class IdentityReader {
public:
    explicit IdentityReader(const Manifest& manifest) : manifest_(manifest) {}

    pe::SetupIdentity Read() const {
        pe::SetupIdentity identity;
        identity.icon = Icon();
        // Without SetupVersion, identity.version is not assigned at all.
        if (const SetupKeyValue* version = Given(kSetupVersion)) {
            try {
                // An over-long version text raises EManifestError from Text, which the catch below
                // does not intercept. Only number-parsing errors are reworded there.
                identity.version = pe::SetupIdentity::Version{Text(kSetupVersion, version->value),
                                                              pe::ParseVersionNumber(version->value)};
            } catch (const pe::EResourceError& e) {
                Fail(version->line, "SetupVersion: '" + version->value + "' is not a version: " +
                                        e.Message() + " (1 to 4 numbers from 0 to 65535, such as 2.1)");
            }
        }
        const std::string& title = manifest_.package.header.Title;
        // The defaults come from Title. With "Clock" as the title, the description is "Clock
        // Setup" and the file name "Clock Setup.exe", and a default that is too long names the
        // Title line.
        identity.productName = TextOr(kSetupProductName, title, "Title");
        identity.description = TextOr(kSetupDescription, title + " Setup", "Title");
        // CompanyName has no default and stays empty unless given.
        if (const SetupKeyValue* company = Given(kSetupCompany))
            identity.company = Text(kSetupCompany, company->value);
        identity.copyright = TextOr(kSetupCopyright, manifest_.package.header.Copyright, "Copyright");
        identity.fileName = TextOr(kSetupFileName, title + " Setup.exe", "Title");
        return identity;
    }

private:
    const SetupKeyValue* Given(std::string_view key) const {
        const auto found = manifest_.setupKeys.find(key);
        return found == manifest_.setupKeys.end() ? nullptr : &found->second;
    }

    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw EManifestError(manifest_.source + (line > 0 ? ":" + std::to_string(line) : std::string()) +
                             ": " + what);
    }

    // The text (in the package's encoding) as UTF-16; too long a text names the line of `key`, or of
    // `from`, the key its default came from.
    std::u16string Text(std::string_view key, const std::string& text, std::string_view from = {}) const {
        std::u16string wide = PackageTextToUtf16(text, manifest_.package.encoding);
        if (wide.size() > kLongestSetupText) {
            const SetupKeyValue* given = Given(key);
            const auto source = manifest_.keyLines.find(from);
            // The key's own line when it was given, else the line of the key the default came
            // from, else 0, for example when Title was not given either.
            const int line = given ? given->line : source != manifest_.keyLines.end() ? source->second : 0;
            Fail(line, std::string(key) + (given ? "" : " (by default from " + std::string(from) + ")") +
                           " has " + std::to_string(wide.size()) +
                           " characters; the version information holds at most " +
                           std::to_string(kLongestSetupText));
        }
        return wide;
    }

    std::u16string TextOr(std::string_view key, const std::string& fallback, std::string_view from) const {
        const SetupKeyValue* given = Given(key);
        return Text(key, given ? given->value : fallback, from);
    }

    // A given SetupIcon must be readable and a valid icon, or the build fails. Without it, the
    // IconFile document is tried, and any failure there quietly keeps the stub's icon.
    std::optional<std::vector<pe::IconImage>> Icon() const {
        if (const SetupKeyValue* icon = Given(kSetupIcon)) {
            std::vector<uint8_t> bytes;
            try {
                // Fail does not return, so `bytes` is used below only after a successful read.
                bytes = ReadWhole(icon->value);
            } catch (const Exception& e) {
                Fail(icon->line, "SetupIcon: cannot read the file '" + icon->value + "': " + e.Message());
            }
            try {
                return pe::ReadIconFile(bytes);
            } catch (const pe::EResourceError& e) {
                Fail(icon->line, "SetupIcon '" + icon->value + "' is not an icon file: " + e.Message());
            }
        }
        const auto document = manifest_.documents.find(Document::Icon);
        if (document == manifest_.documents.end()) return std::nullopt;
        try {
            // ReadWhole takes a UTF-8 string, so the document path is converted first.
            return pe::ReadIconFile(ReadWhole(Utf8OfPath(document->second)));
        } catch (const Exception&) {
            return std::nullopt; // the checks warn about it; the stub keeps its own icon
        }
    }

    const Manifest& manifest_;
};

} // namespace

std::optional<pe::SetupIdentity> ManifestIdentity(const Manifest& manifest) {
    if (manifest.setupKeys.empty()) return std::nullopt;
    return IdentityReader(manifest).Read();
}

std::vector<uint8_t> StubWithIdentity(const std::string& stubPath, const pe::SetupIdentity& identity) {
    // Stream errors from reading the stub pass through unchanged. Only resource errors from
    // writing the identity become EManifestError.
    const std::vector<uint8_t> stub = ReadWhole(stubPath);
    try {
        return pe::WriteSetupIdentity(stub, identity);
    } catch (const pe::EResourceError& e) {
        throw EManifestError("the stub '" + stubPath +
                             "' cannot take the setup program's identity: " + e.Message());
    }
}

} // namespace ss
