/*
 * Reads registry values back through RegGetValueW and turns string types from UTF-16 into UTF-8.
 * The key check and the parse of the pending rename list are built on these reads. Each read first
 * asks for the size and then reads into a buffer of that size; if either call fails, the result is
 * nothing.
 */
#include "tests/support/Registry.h"

#include <algorithm>

#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"

namespace ss::test {

namespace {

// Strings come back as UTF-8 (with their terminators); other values as stored.
std::optional<RegistryValue> Read(HKEY root, const std::string& key, const std::string& name, DWORD flags) {
    const std::wstring wideKey = ToWide(key), wideName = ToWide(name);
    RegistryValue value;
    DWORD size = 0;
    // A call with no buffer only reports the size needed, in bytes.
    if (RegGetValueW(root, wideKey.c_str(), wideName.c_str(), flags, &value.type, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::string stored(size, '\0');
    if (RegGetValueW(root, wideKey.c_str(), wideName.c_str(), flags, &value.type, stored.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The second call can report fewer bytes than the first, so the buffer is cut down to what was
    // written.
    stored.resize(size);
    const bool text = value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ;
    // The byte count becomes UTF-16 units, so 12 bytes give 6 characters, the terminator included.
    value.bytes = text ? Utf8FromWide(std::wstring_view(reinterpret_cast<const wchar_t*>(stored.data()),
                                                        stored.size() / sizeof(wchar_t)))
                       : stored;
    return value;
}

} // namespace

std::optional<RegistryValue> ReadRegistryValue(HKEY root, const std::string& key, const std::string& name) {
    return Read(root, key, name, RRF_RT_ANY | RRF_NOEXPAND);
}

std::optional<std::string> RegistryText(HKEY root, const std::string& key, const std::string& name) {
    const std::optional<RegistryValue> value = Read(root, key, name, RRF_RT_REG_SZ);
    if (!value) return std::nullopt;
    // c_str() stops at the first NUL, which drops the terminator that Read keeps: "abc\0" becomes
    // "abc".
    return std::string(value->bytes.c_str());
}

bool KeyExists(HKEY root, const std::string& key) {
    HKEY opened = nullptr;
    const bool found = RegOpenKeyExW(root, ToWide(key).c_str(), 0, KEY_READ, &opened) == ERROR_SUCCESS;
    // Takes ownership of the opened key so that it is closed when the function returns.
    const UniqueKey owned(opened);
    return found;
}

std::vector<std::pair<std::string, std::string>> PendingFileRenames() {
    const std::optional<RegistryValue> value =
        Read(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager",
             "PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ);
    if (!value) return {};
    // A list of strings, some of them empty, each with its terminator.
    std::vector<std::string> strings;
    const std::string& data = value->bytes;
    // Splits the data at each NUL, so the empty string before the closing NUL becomes an entry
    // too.
    for (size_t start = 0, end; start < data.size() && (end = data.find('\0', start)) != std::string::npos;
         start = end + 1)
        strings.push_back(data.substr(start, end - start));
    std::vector<std::pair<std::string, std::string>> renames;
    // Strings pair up as source and then destination, and the first empty source ends the list.
    // For a, "", b, c, "" the pairs are (a, "") and (b, c).
    for (size_t n = 0; n + 1 < strings.size() && !strings[n].empty(); n += 2)
        renames.emplace_back(strings[n], strings[n + 1]);
    return renames;
}

bool DeletionPending(const std::string& path) {
    const auto renames = PendingFileRenames();
    // A deletion is stored with the NT prefix on the source and an empty destination, and only an
    // exact match counts.
    const std::pair<std::string, std::string> deletion("\\??\\" + path, "");
    return std::find(renames.begin(), renames.end(), deletion) != renames.end();
}

} // namespace ss::test
