#pragma once
// The package header as the program holds it, and the one table that fixes the header's field order in
// the package: the reader, the writer, the validator and the manifest parser all walk this table.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ss {

class Stream;

// Declared order is not package order: the ten strings, the three integers, the ten byte switches.
struct TInstallData {
    std::string Title;
    std::string Copyright;
    std::string Url;
    std::string LicenseFile;
    std::string BeforeFile;
    std::string AfterFile;
    std::string DesktopLinkName;
    std::string BackgroundImageFile;
    std::string IconFile;
    std::string ThemeName;
    int32_t BackgroundStartColor = 0;
    int32_t BackgroundEndColor = 0;
    int32_t BackgroundDirection = 0;
    uint8_t ShowBackground = 0;
    uint8_t CreateStartMenuGroup = 0;
    uint8_t CreateWebLink = 0;
    uint8_t CreateUninstallLink = 0;
    uint8_t CreateConfigureLink = 0;
    uint8_t CreateRunLink = 0;
    uint8_t CreateDesktopIcon = 0;
    uint8_t HasBackgroundImage = 0;
    uint8_t CreateReadme = 0;
    uint8_t ReadmeFromBefore = 0;

    friend bool operator==(const TInstallData&, const TInstallData&) = default;
};

enum class HeaderFieldKind {
    String,  // package string
    Colour,  // int32 colour 0x00BBGGRR
    Integer, // plain int32
    Switch,  // int32 of which only the low-order byte counts
};

struct HeaderField {
    std::string_view name;
    HeaderFieldKind kind;
    std::string TInstallData::*text = nullptr; // String
    int32_t TInstallData::*number = nullptr;   // Colour, Integer
    uint8_t TInstallData::*flag = nullptr;     // Switch
};

inline constexpr int kHeaderFieldCount = 23;

// The 23 header fields in package order.
const std::array<HeaderField, kHeaderFieldCount>& PackageHeaderFields();

// Reads the 23 header fields from the stream's position with the plain package readers.
TInstallData ReadInstallData(Stream& stream);

} // namespace ss
