/*
 * Decides which logged paths may be deleted. The constructor trims trailing backslashes from each
 * allowed folder and keeps only those with an absolute root and plain parts. Allows first rejects
 * paths too long in UTF-16 or with any irregular part. It then accepts a path only if some kept
 * folder is a case-insensitive prefix followed by a backslash and more text.
 */
#include "examples/saver/RemovalPolicy.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "platform/core/Utf8Wide.h"

namespace saver {
namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Length of the root: 3 for "X:\", 2 for the "\\" of a UNC path, 0 when the path is not absolute.
// Device and long-path prefixes ("\\.\", "\\?\") are not accepted.
size_t RootLength(std::string_view path) {
    if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\') return 3;
    // A UNC path keeps the server and share as ordinary parts to be checked; "\\.\" and "\\?\"
    // give 0.
    if (path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '.' && path[2] != '?') return 2;
    return 0;
}

bool IsPlainName(std::string_view name) {
    // Names ending in a dot or blank are refused because Windows would trim them and address
    // another file.
    if (name.empty() || name == "." || name == ".." || name.back() == '.' || name.back() == ' ') return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 ||
               std::string_view("/:*?\"<>|").find(c) != std::string_view::npos;
    });
}

bool HasPlainParts(std::string_view path) {
    // A drive root such as "C:\" leaves an empty first part after the root and fails, which is how
    // the constructor drops it; a doubled or trailing backslash fails the same way.
    const size_t root = RootLength(path);
    if (root == 0) return false;
    path.remove_prefix(root);
    for (;;) {
        const size_t end = path.find('\\');
        if (!IsPlainName(path.substr(0, end))) return false;
        if (end == std::string_view::npos) return true;
        path.remove_prefix(end + 1);
    }
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    const std::wstring wideA = ss::ToWide(a), wideB = ss::ToWide(b);
    return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, wideA.data(), static_cast<int>(wideA.size()),
                          wideB.data(), static_cast<int>(wideB.size())) == CSTR_EQUAL;
}

bool IsBelow(std::string_view path, std::string_view folder) {
    // With folder "C:\Saver", "C:\SaverX\a" fails at the backslash check, and "C:\Saver\" fails
    // the length test, so the folder itself is never allowed.
    return path.size() > folder.size() + 1 && path[folder.size()] == '\\' &&
           SameTextIgnoringCase(path.substr(0, folder.size()), folder);
}

} // namespace

// A folder without a trailing backslash; a drive root or anything odd would allow too much and is dropped.
RemovalPolicy::RemovalPolicy(const std::vector<std::string>& allowedFolders) {
    // Each folder is taken by value so that its trailing backslashes can be trimmed.
    for (std::string folder : allowedFolders) {
        while (!folder.empty() && folder.back() == '\\') folder.pop_back();
        if (HasPlainParts(folder)) folders_.push_back(std::move(folder));
    }
}

bool RemovalPolicy::Allows(const std::string& path) const {
    // MAX_PATH counts UTF-16 units, so the length is measured after conversion rather than in
    // UTF-8 bytes.
    if (ss::ToWide(path).size() >= MAX_PATH || !HasPlainParts(path)) return false;
    return std::any_of(folders_.begin(), folders_.end(),
                       [&path](const std::string& folder) { return IsBelow(path, folder); });
}

} // namespace saver
