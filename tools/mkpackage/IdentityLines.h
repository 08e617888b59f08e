#pragma once
// The identity a setup program's stub carries (its icon and version information), as mkpackage --list
// prints it and --extract writes it back as Setup... keys.
//
// --extract writes Setup... keys only for a stub that carries the marker resource mkpackage adds when it
// writes an identity (SetupIdentity.h): such a stub came from a manifest with Setup... keys, and every row
// of the identity was written, so the keys read back rebuild it byte for byte on the same original stub.
// A stub without the marker (built without Setup... keys, or changed by another tool) is the stub the
// setup program was built on, as far as mkpackage can tell: no key is written, and a build copies that stub
// unchanged.
#include <string>
#include <utility>
#include <vector>

#include "tools/mkpackage/SetupContents.h"

namespace ss {

inline constexpr const char* kExtractedIcon = "setup-icon.ico";

// The "identity" part of a listing: the icon's images, the fixed versions and every version string.
std::string ListIdentity(Stream& stream, const SetupContents& contents);

struct ExtractedIdentity {
    std::vector<std::pair<std::string, std::string>> lines; // key and manifest value, in key table order
    std::vector<uint8_t> icon;                              // the .ico for kExtractedIcon; empty: none
};

// Empty for a stub without the marker. Raises EExtractRefused when the marker is there but the identity
// cannot be read back whole.
ExtractedIdentity ExtractIdentity(Stream& stream, const SetupContents& contents);

} // namespace ss
