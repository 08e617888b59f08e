#pragma once
// The manifest keys that give the setup program its own name, version and icon. They are not part of the
// package: mkpackage writes them into the resources of its copy of the stub.
#include <array>
#include <map>
#include <string>
#include <string_view>

namespace ss {

inline constexpr std::string_view kSetupIcon = "SetupIcon";
inline constexpr std::string_view kSetupVersion = "SetupVersion";
inline constexpr std::string_view kSetupProductName = "SetupProductName";
inline constexpr std::string_view kSetupDescription = "SetupDescription";
inline constexpr std::string_view kSetupCompany = "SetupCompany";
inline constexpr std::string_view kSetupCopyright = "SetupCopyright";
inline constexpr std::string_view kSetupFileName = "SetupFileName";
inline constexpr std::array<std::string_view, 7> kSetupKeys = {
    kSetupIcon,    kSetupVersion,   kSetupProductName, kSetupDescription,
    kSetupCompany, kSetupCopyright, kSetupFileName};

inline bool IsSetupKey(std::string_view key) {
    for (std::string_view setupKey : kSetupKeys)
        if (setupKey == key) return true;
    return false;
}

struct SetupKeyValue {
    int line = 0;
    std::string value; // the text in the package's encoding (quoted forms undone); SetupIcon's path resolved
};
using SetupKeyValues = std::map<std::string, SetupKeyValue, std::less<>>;

} // namespace ss
