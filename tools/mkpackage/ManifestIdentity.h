#pragma once
// The setup program's identity as the manifest gives it (the Setup... keys, SetupKeys.h), with the defaults
// of the keys left out, and the stub with that identity written into its resources.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/mkpackage/Manifest.h"
#include "tools/peresources/SetupIdentity.h"

namespace ss {

inline constexpr size_t kLongestSetupText = 255;

// Nothing when the manifest names no Setup... key: the stub is then copied as it is. Otherwise every
// part, the keys left out by their defaults: the IconFile document when it is an icon (else the stub's
// own), the stub's own version, ProductName Title, FileDescription "Title Setup", no CompanyName,
// LegalCopyright Copyright, OriginalFilename "Title Setup.exe". Raises EManifestError naming the line of a
// value that cannot be used (an icon that is not one, a version that is not one, a text too long).
std::optional<pe::SetupIdentity> ManifestIdentity(const Manifest& manifest);

// The stub's bytes with `identity` written. Raises EManifestError when the stub cannot take it (signed, not
// a plain program, resources that cannot be read), and the stream errors of a stub that cannot be read.
std::vector<uint8_t> StubWithIdentity(const std::string& stubPath, const pe::SetupIdentity& identity);

} // namespace ss
