#pragma once
// Which file a path names, whatever its spelling: two paths name the same file when their identities are
// equal (device and inode on POSIX, volume serial number and file index on Windows).
#include <cstdint>
#include <optional>
#include <string>

namespace ss {

struct FileIdentity {
    uint64_t volume = 0;
    uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file the UTF-8 `path` names, links followed; nothing when it names none.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

} // namespace ss
