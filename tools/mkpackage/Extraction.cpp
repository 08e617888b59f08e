/*
 * Writes a setup program's package out as a folder. Extraction copies each stored document and
 * install file from the setup stream, and it records every folder and file it makes in
 * MadeEntries, while Placement picks each relative path. ExtractSetup calls Folder first, copies
 * the documents and then the install files, and writes the icon and the manifest last, whose lines
 * point at the paths chosen before. Done runs only after the manifest is written, so an exception
 * anywhere earlier leaves the destructor to remove everything that was made.
 */
#include "tools/mkpackage/Extraction.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "install/package/PackageReaders.h"
#include "platform/core/Stream.h"
#include "tools/mkpackage/HeaderLines.h"
#include "tools/mkpackage/IdentityLines.h"
#include "tools/mkpackage/ManifestValue.h"
#include "tools/mkpackage/PackageTexts.h"
#include "tools/mkpackage/TextEncoding.h"
#include "platform/core/Utf8Path.h"
#include "tools/mkpackage/WindowsNames.h"

namespace ss {

namespace fs = std::filesystem;

namespace {

// Removes what was made unless told that all went well; the last made goes first.
class MadeEntries {
public:
    ~MadeEntries() {
        std::error_code ignored;
        // Going newest first removes each file before the folder holding it, which fs::remove
        // needs, since it only removes empty folders.
        for (auto entry = made_.rbegin(); entry != made_.rend(); ++entry) fs::remove(*entry, ignored);
    }
    MadeEntries() = default;
    MadeEntries(const MadeEntries&) = delete;
    MadeEntries& operator=(const MadeEntries&) = delete;

    void Add(fs::path path) { made_.push_back(std::move(path)); }
    void Keep() { made_.clear(); }

private:
    std::vector<fs::path> made_;
};

// The relative path of each stored name, in the package's encoding: "<kind>/<name>", or "<kind> (n)/<name>"
// for the n-th use.
class Placement {
public:
    Placement(std::string kind, PackageEncoding encoding) : kind_(std::move(kind)), encoding_(encoding) {}

    std::string Place(const std::string& name) {
        // Names with the same SameFileKey share one counter, so placing "a.txt" twice gives
        // "files/a.txt" and then "files (2)/a.txt".
        const int use = ++uses_[SameFileKey(name, encoding_)];
        return (use == 1 ? kind_ : kind_ + " (" + std::to_string(use) + ")") + "/" + name;
    }

private:
    std::string kind_;
    PackageEncoding encoding_;
    std::map<std::u16string, int> uses_;
};

class Extraction {
public:
    Extraction(Stream& stream, const fs::path& folder, PackageEncoding encoding)
        : stream_(stream), folder_(folder), encoding_(encoding) {}

    void Folder() {
        std::error_code error;
        // An existing folder is used only when it is empty, and it is never recorded in made_, so
        // a later failure does not remove the user's folder. A missing one is made and recorded by
        // MakeFolder.
        if (fs::exists(folder_, error)) {
            if (!fs::is_directory(folder_, error))
                throw EExtractRefused("'" + Utf8OfPath(folder_) + "' is not a folder");
            if (!fs::is_empty(folder_, error)) {
                throw EExtractRefused("the folder '" + Utf8OfPath(folder_) + "' is not empty");
            }
            return;
        }
        MakeFolder(folder_);
    }

    // `relative` is a path in the package's encoding; the file gets its UTF-8 name.
    void Copy(const std::string& relative, const StoredData& data) {
        // The path becomes UTF-8 only for the file system; the manifest keeps the encoded form.
        const fs::path path = folder_ / PathFromUtf8(PackageTextToUtf8(relative, encoding_));
        // The first file placed under a kind folder such as "documents (2)" creates that folder,
        // and MakeFolder records it for removal.
        if (!fs::exists(path.parent_path())) MakeFolder(path.parent_path());
        // The path is recorded before the file is opened, so a file that was created and then
        // failed partway through copying is removed too.
        made_.Add(path);
        FileStream file(Utf8OfPath(path), FileMode::CreateExclusive);
        uint8_t buffer[kPackageCopyChunk];
        stream_.SetPosition(data.offset);
        // The data is copied in chunks of at most kPackageCopyChunk bytes from data.offset, so no
        // buffer the size of the whole file is needed.
        for (int32_t left = data.size; left > 0;) {
            const int32_t chunk = std::min(left, kPackageCopyChunk);
            stream_.ReadBuffer(buffer, chunk);
            WriteTo(file, buffer, chunk);
            left -= chunk;
        }
    }

    void Write(const std::string& relative, const std::string& text) {
        // The manifest and icon names are UTF-8 already and are not converted.
        const fs::path path = folder_ / PathFromUtf8(relative);
        made_.Add(path);
        FileStream file(Utf8OfPath(path), FileMode::CreateExclusive);
        WriteTo(file, text.data(), static_cast<int32_t>(text.size()));
    }

    void Done() { made_.Keep(); }

private:
    static void WriteTo(FileStream& file, const void* bytes, int32_t count) {
        // A short write throws, and the partial file is then left to MadeEntries to remove.
        if (file.Write(bytes, count) != count) throw EWriteError("Cannot write file " + file.FileName());
    }

    void MakeFolder(const fs::path& path) {
        std::error_code error;
        fs::create_directory(path, error);
        if (error) throw EFCreateError("Cannot create folder " + Utf8OfPath(path) + ": " + error.message());
        made_.Add(path);
    }

    Stream& stream_;
    fs::path folder_;
    PackageEncoding encoding_;
    MadeEntries made_;
};

} // namespace

void ExtractSetup(Stream& stream, const SetupContents& contents, const std::string& setupName,
                  const fs::path& folder) {
    const PackageEncoding encoding = contents.location.encoding;
    Extraction extraction(stream, folder, encoding);
    extraction.Folder();

    Placement documents("documents", encoding);
    std::map<Document, std::string> documentPaths;
    for (const StoredDocument& d : contents.documents) {
        // Paths are kept by Document so that the manifest's header lines can later name each
        // present document by where it was written.
        documentPaths[d.document] = documents.Place(DocumentFileName(contents.header, d.document));
        extraction.Copy(documentPaths[d.document], d.data);
    }
    Placement files("files", encoding);
    std::vector<std::string> filePaths;
    for (const StoredInstallFile& file : contents.installFiles) {
        // Install files keep their stored order, and the File lines written below follow that same
        // order.
        filePaths.push_back(files.Place(file.name));
        extraction.Copy(filePaths.back(), file.data);
    }

    const ExtractedIdentity identity = ExtractIdentity(stream, contents);
    if (!identity.icon.empty())
        extraction.Write(kExtractedIcon, std::string(identity.icon.begin(), identity.icon.end()));

    std::ostringstream manifest;
    manifest << "# The package of " << PrintableText(setupName)
             << ", extracted by mkpackage --extract. Its stub: " << contents.location.offset << " bytes, "
             << DescribeStub(contents.stub) << ".\n"
             << "# mkpackage --stub <Install.exe> -o <setup.exe> " << kExtractedManifest
             << " builds it again on that stub.\n";
    // Building again stores the texts as they were, in the same encoding and so behind the same magic.
    manifest << kPackageEncodingKey << " = " << EncodingValue(encoding) << "\n";
    const auto path = [&](Document d) { return documentPaths.at(d); };
    // The header fields come first, then the identity lines, then one File line for each install
    // file.
    for (const auto& [key, value] : HeaderLines(contents.header, contents.storedWords, encoding, path))
        manifest << key << " =" << (value.empty() ? "" : " ") << value << "\n";
    for (const auto& [key, value] : identity.lines)
        manifest << key << " =" << (value.empty() ? "" : " ") << value << "\n";
    for (const std::string& file : filePaths)
        manifest << "File = " << FormatManifestText(file, encoding) << "\n";
    extraction.Write(kExtractedManifest, manifest.str());
    // Everything is written at this point, so what was made is kept; any throw before this leaves
    // it all to be removed.
    extraction.Done();
}

} // namespace ss
