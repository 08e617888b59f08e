#pragma once
// The package stores document and install file names in Windows-1252, the code page Install.exe reads them
// in; mkpackage names files in UTF-8. A stand-alone pair until the manifest's own text conversion takes
// its place.
#include <optional>
#include <string>
#include <string_view>

namespace ss {

// The name as the package stores it: a UTF-8 name in Windows-1252, nothing when a character has no
// Windows-1252 form. Bytes that are not UTF-8 are taken as Windows-1252 already, as they stand.
std::optional<std::string> StoredNameOf(std::string_view name);

// A stored name in UTF-8; the five bytes Windows-1252 leaves open become U+0081 and the like, as Windows
// maps them, so that StoredNameOf gives the same bytes back.
std::string Utf8OfStoredName(std::string_view stored);

} // namespace ss
