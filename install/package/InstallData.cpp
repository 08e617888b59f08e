/*
 * Fixes the package header's field order in a single table of descriptors, each pairing a field
 * name and kind with a pointer to the TInstallData member it fills. ReadInstallData reads a header
 * by walking this table, and PackageHeaderFields hands the same table to the validator. Reordering
 * or inserting an entry therefore changes the layout every user of the table reads.
 */
#include "install/package/InstallData.h"

#include "install/package/PackageReaders.h"

namespace ss {

namespace {

// Each helper sets only the member pointer its kind uses and leaves the others null; readers
// dereference the pointer chosen by the kind.
constexpr HeaderField Text(std::string_view name, std::string TInstallData::*member) {
    return {name, HeaderFieldKind::String, member, nullptr, nullptr};
}
constexpr HeaderField Colour(std::string_view name, int32_t TInstallData::*member) {
    return {name, HeaderFieldKind::Colour, nullptr, member, nullptr};
}
constexpr HeaderField Integer(std::string_view name, int32_t TInstallData::*member) {
    return {name, HeaderFieldKind::Integer, nullptr, member, nullptr};
}
constexpr HeaderField Switch(std::string_view name, uint8_t TInstallData::*member) {
    return {name, HeaderFieldKind::Switch, nullptr, nullptr, member};
}

using D = TInstallData;

// Package order: the seven switches sit between BackgroundDirection and DesktopLinkName, and
// IconFile precedes BackgroundImageFile, unlike the declared order. 6 + 2 + 1 + 7 + 3 + 3 + 1
// entries make the 23.
constexpr std::array<HeaderField, kHeaderFieldCount> kFields = {{
    Text("Title", &D::Title),
    Text("Copyright", &D::Copyright),
    Text("Url", &D::Url),
    Text("LicenseFile", &D::LicenseFile),
    Text("BeforeFile", &D::BeforeFile),
    Text("AfterFile", &D::AfterFile),
    Colour("BackgroundStartColor", &D::BackgroundStartColor),
    Colour("BackgroundEndColor", &D::BackgroundEndColor),
    Integer("BackgroundDirection", &D::BackgroundDirection),
    Switch("ShowBackground", &D::ShowBackground),
    Switch("CreateStartMenuGroup", &D::CreateStartMenuGroup),
    Switch("CreateWebLink", &D::CreateWebLink),
    Switch("CreateUninstallLink", &D::CreateUninstallLink),
    Switch("CreateConfigureLink", &D::CreateConfigureLink),
    Switch("CreateRunLink", &D::CreateRunLink),
    Switch("CreateDesktopIcon", &D::CreateDesktopIcon),
    Text("DesktopLinkName", &D::DesktopLinkName),
    Text("IconFile", &D::IconFile),
    Text("BackgroundImageFile", &D::BackgroundImageFile),
    Switch("HasBackgroundImage", &D::HasBackgroundImage),
    Switch("CreateReadme", &D::CreateReadme),
    Switch("ReadmeFromBefore", &D::ReadmeFromBefore),
    Text("ThemeName", &D::ThemeName),
}};

} // namespace

const std::array<HeaderField, kHeaderFieldCount>& PackageHeaderFields() {
    return kFields;
}

// Reads each field in table order with no bounds checks, so the stream must already sit at the
// header's first byte.
TInstallData ReadInstallData(Stream& stream) {
    TInstallData data;
    for (const HeaderField& field : kFields) {
        switch (field.kind) {
        case HeaderFieldKind::String: data.*field.text = ReadPackageString(stream); break;
        case HeaderFieldKind::Colour:
        case HeaderFieldKind::Integer: data.*field.number = ReadPackageInt(stream); break;
        case HeaderFieldKind::Switch:
            // A switch keeps only the low byte of its int32: 0x101 is stored as 1 and 0x100 as 0.
            data.*field.flag = static_cast<uint8_t>(ReadPackageInt(stream) & 0xFF);
            break;
        }
    }
    return data;
}

} // namespace ss
