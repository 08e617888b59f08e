#pragma once
// The registry read back as the tests check it, rather than trusting what wrote it.
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ss::test {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::string bytes; // as stored, but strings in UTF-8: a string's terminator included
};

// Nothing when the key or the value is not there.
std::optional<RegistryValue> ReadRegistryValue(HKEY root, const std::string& key, const std::string& name);
// A REG_SZ value's text; nothing when it is not there or of another type.
std::optional<std::string> RegistryText(HKEY root, const std::string& key, const std::string& name);
bool KeyExists(HKEY root, const std::string& key);

// The moves and deletions Windows makes at the next restart, in order: "\??\" + the source, and the
// destination, empty for a deletion.
std::vector<std::pair<std::string, std::string>> PendingFileRenames();
// The file is to be deleted at the next restart.
bool DeletionPending(const std::string& path);

} // namespace ss::test
