#pragma once
// Checks of a parsed manifest for what Install.exe would accept but would go wrong for the user: an empty
// title, a screensaver missing, a theme or a picture it cannot use, a switch without what it needs, a name
// used twice or taken by a file the setup writes itself, a title or name too long for the paths made of
// it. mkpackage prints them as warnings, or refuses to build with --strict.
#include <string>
#include <vector>

#include "tools/mkpackage/Manifest.h"

namespace ss {

struct ManifestFinding {
    int line = 0; // the manifest line it is about; 0 for the manifest as a whole
    std::string message;
};

// In the order of their lines, those about the manifest as a whole first; reads the icon and the picture.
std::vector<ManifestFinding> CheckManifest(const Manifest& manifest);

// "source:line: <severity>: message", without a line number for the manifest as a whole.
std::string FormatFinding(const std::string& source, const ManifestFinding& finding, const char* severity);

// The paths the length check measures: a usual Windows profile with a user name of the longest kind.
inline constexpr const char* kUsualProgramsFolder =
    "C:\\Users\\ABCDEFGHIJKLMNOPQRST\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";
inline constexpr const char* kUsualDesktopFolder = "C:\\Users\\ABCDEFGHIJKLMNOPQRST\\Desktop";
inline constexpr const char* kSystemFolder = "C:\\Windows\\System32";
inline constexpr size_t kLongestPath = 259;       // MAX_PATH less the terminator
inline constexpr size_t kLongestFolderPath = 248; // what CreateDirectory takes

} // namespace ss
