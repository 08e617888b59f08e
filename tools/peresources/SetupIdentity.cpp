/*
 * Rewrites a program stub's resources so it shows a new icon and new version information, and
 * reads them back. WriteSetupIdentity parses the image and takes its resources as a flat list. It
 * replaces the first icon group's images, edits the first version resource through VersionInfo,
 * swaps in a fresh marker, and rebuilds the resource section at its old address. ReadStubIdentity
 * reads the same list without changing it.
 */
#include "tools/peresources/SetupIdentity.h"

#include <algorithm>
#include <set>

#include "tools/peresources/PeImage.h"
#include "tools/peresources/ResourceError.h"
#include "tools/peresources/ResourceTree.h"

namespace ss::pe {

namespace {

// Only the marker's presence is read back, matched by type and name, never by these bytes.
const std::string kMarkerText = "Setup identity written by mkpackage\r\n";

bool IsType(const Resource& resource, uint16_t type) {
    return resource.type == ResourceName::Number(type);
}

std::vector<Resource>::iterator FirstOfType(std::vector<Resource>& resources, uint16_t type) {
    return std::find_if(resources.begin(), resources.end(),
                        [&](const Resource& r) { return IsType(r, type); });
}

bool IsMarker(const Resource& resource) {
    return IsType(resource, kRawDataType) && resource.name.text == kIdentityMarkerName;
}

// The images of the first group in `resources` (directory order), found by their numbers.
std::vector<IconImage> GroupImages(const std::vector<Resource>& resources, const Resource& group) {
    std::vector<IconImage> images;
    // Each number the group lists is paired with the first icon image of that number; one missing
    // image aborts the whole read.
    for (auto& [id, image] : ReadIconGroup(group.data)) {
        const auto found = std::find_if(resources.begin(), resources.end(), [&](const Resource& r) {
            return IsType(r, kIconType) && r.name == ResourceName::Number(id);
        });
        if (found == resources.end())
            throw EResourceError("the icon group names image " + std::to_string(id) + ", which is missing");
        image.data = found->data;
        images.push_back(std::move(image));
    }
    return images;
}

// Replaces the group's images by `images`, numbered with the lowest numbers no other icon image uses.
void ReplaceIcon(std::vector<Resource>& resources, Resource& group, const std::vector<IconImage>& images) {
    // The group's own numbers are collected so its old images can be dropped and their numbers
    // reused.
    std::set<uint16_t> replaced;
    for (const auto& [id, image] : ReadIconGroup(group.data)) replaced.insert(id);
    // A copy is kept because erase_if moves elements, after which `group` may name another
    // resource; the stored group is found again below by name and language.
    const Resource groupCopy = group;
    std::erase_if(resources, [&](const Resource& r) {
        return IsType(r, kIconType) && r.name.IsNumber() && replaced.contains(r.name.id);
    });
    std::set<uint16_t> taken;
    for (const Resource& r : resources)
        if (IsType(r, kIconType) && r.name.IsNumber()) taken.insert(r.name.id);
    std::vector<uint16_t> ids;
    // The counter is 32-bit so running past 65535 is caught instead of wrapping. Example: other
    // icons keep 1 and 3 and three images arrive, giving 2, 4 and 5.
    for (uint32_t id = 1; ids.size() < images.size(); ++id) {
        if (id > 0xFFFF) throw EResourceError("there are no free numbers left for the icon's images");
        if (!taken.contains(static_cast<uint16_t>(id))) ids.push_back(static_cast<uint16_t>(id));
    }
    for (size_t i = 0; i < images.size(); ++i) {
        resources.push_back({ResourceName::Number(kIconType), ResourceName::Number(ids[i]),
                             groupCopy.language, groupCopy.codePage, images[i].data});
    }
    const auto stored = std::find_if(resources.begin(), resources.end(), [&](const Resource& r) {
        return IsType(r, kGroupIconType) && r.name == groupCopy.name && r.language == groupCopy.language;
    });
    // Group entries follow the order of `images`, each pointing at the number chosen for it.
    stored->data = WriteIconGroup(images, ids);
}

std::u16string WithoutExtension(const std::u16string& fileName) {
    const size_t dot = fileName.rfind(u'.');
    // A leading dot is no extension: ".setup" stays whole, while "setup.exe" becomes "setup".
    return dot == std::u16string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

} // namespace

std::vector<uint8_t> WriteSetupIdentity(const std::vector<uint8_t>& stub, const SetupIdentity& identity) {
    const PeImage image(stub);
    std::vector<Resource> resources = ReadResources(image);

    const auto group = FirstOfType(resources, kGroupIconType);
    if (group == resources.end()) throw EResourceError("it carries no icon to replace");
    // Without a new icon the stub's own images are written back, still renumbered by ReplaceIcon.
    const std::vector<IconImage> images = identity.icon ? *identity.icon : GroupImages(resources, *group);
    ReplaceIcon(resources, *group, images);

    const auto versionResource = FirstOfType(resources, kVersionType);
    if (versionResource == resources.end())
        throw EResourceError("it carries no version information to replace");
    VersionInfo version(ReadVersionResource(versionResource->data));
    if (identity.version) {
        version.SetFixedVersions(identity.version->number);
        version.SetString(u"FileVersion", identity.version->text);
        version.SetString(u"ProductVersion", identity.version->text);
    }
    version.SetString(u"ProductName", identity.productName);
    version.SetString(u"FileDescription", identity.description);
    if (identity.company) {
        version.SetString(u"CompanyName", *identity.company);
    } else {
        // An absent company removes any CompanyName the stub had instead of keeping it.
        version.RemoveString(u"CompanyName");
    }
    version.SetString(u"LegalCopyright", identity.copyright);
    version.SetString(u"OriginalFilename", identity.fileName);
    version.SetString(u"InternalName", WithoutExtension(identity.fileName));
    versionResource->data = WriteVersionResource(version.Root());
    // Read before erase_if, which can shift elements under `versionResource`.
    const uint16_t language = versionResource->language;

    // An earlier marker is dropped so rewriting a written stub leaves one marker.
    std::erase_if(resources, IsMarker);
    resources.push_back({ResourceName::Number(kRawDataType),
                         {0, std::u16string(kIdentityMarkerName)},
                         language,
                         0,
                         std::vector<uint8_t>(kMarkerText.begin(), kMarkerText.end())});
    return image.WithResourceSection(
        WriteResourceSection(std::move(resources), image.ResourceSection().virtualAddress));
}

StubIdentity ReadStubIdentity(const std::vector<uint8_t>& program) {
    const PeImage image(program);
    std::vector<Resource> resources = ReadResources(image);
    StubIdentity identity;
    // A missing icon group or version resource leaves that field empty instead of raising.
    identity.written = std::any_of(resources.begin(), resources.end(), IsMarker);
    if (const auto group = FirstOfType(resources, kGroupIconType); group != resources.end())
        identity.icon = GroupImages(resources, *group);
    if (const auto version = FirstOfType(resources, kVersionType); version != resources.end())
        identity.version.emplace(ReadVersionResource(version->data));
    return identity;
}

} // namespace ss::pe
