#pragma once
// The identity a setup program shows Windows: its icon (the first icon group, the program's main icon)
// and its version information. Written into a copy of the stub by rebuilding its resource section, with a
// marker resource that says the identity was written this way; read back from any program.
#include <optional>
#include <string>
#include <vector>

#include "tools/peresources/IconFile.h"
#include "tools/peresources/VersionInfo.h"

namespace ss::pe {

// The marker: an RT_RCDATA resource of this name, present only in stubs that carry a written identity.
inline constexpr std::u16string_view kIdentityMarkerName = u"SETUPIDENTITY";

struct SetupIdentity {
    std::optional<std::vector<IconImage>> icon; // none: the stub's own images, written again
    struct Version {
        std::u16string text;  // FileVersion and ProductVersion
        VersionNumber number; // both fixed versions
    };
    std::optional<Version> version; // none: the stub's own
    std::u16string productName;
    std::u16string description;
    std::optional<std::u16string> company; // none: no CompanyName
    std::u16string copyright;
    std::u16string fileName; // OriginalFilename; InternalName is the same without its extension
};

// The stub with its identity replaced; the same stub and identity give the same bytes. Every resource but
// the first icon group, its images, the version resource and the marker stays as it was. Raises
// EResourceError for a stub that is not a plain program, whose resources cannot be read, or that carries no
// icon group or version information to replace.
std::vector<uint8_t> WriteSetupIdentity(const std::vector<uint8_t>& stub, const SetupIdentity& identity);

// What a program carries.
struct StubIdentity {
    bool written = false;        // the marker is present
    std::vector<IconImage> icon; // the first icon group's images; empty when it has none
    std::optional<VersionInfo> version;
};

// Raises EResourceError when the program's resources cannot be read.
StubIdentity ReadStubIdentity(const std::vector<uint8_t>& program);

} // namespace ss::pe
