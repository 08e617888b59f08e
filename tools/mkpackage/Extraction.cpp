#include "tools/mkpackage/Extraction.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "install/package/PackageReaders.h"
#include "platform/core/Stream.h"
#include "tools/mkpackage/HeaderLines.h"
#include "tools/mkpackage/ManifestValue.h"
#include "tools/mkpackage/StoredNames.h"
#include "tools/mkpackage/Utf8Path.h"

namespace ss {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Removes what was made unless told that all went well; the last made goes first.
class MadeEntries {
public:
    ~MadeEntries() {
        std::error_code ignored;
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

// The relative path (UTF-8) of each stored name: "<kind>/<name>", or "<kind> (n)/<name>" for the n-th use.
class Placement {
public:
    explicit Placement(std::string kind) : kind_(std::move(kind)) {}

    std::string Place(const std::string& name) {
        const int use = ++uses_[Lower(name)];
        return (use == 1 ? kind_ : kind_ + " (" + std::to_string(use) + ")") + "/" + Utf8OfStoredName(name);
    }

private:
    std::string kind_;
    std::map<std::string, int> uses_;
};

class Extraction {
public:
    Extraction(Stream& stream, const fs::path& folder) : stream_(stream), folder_(folder) {}

    void Folder() {
        std::error_code error;
        if (fs::exists(folder_, error)) {
            if (!fs::is_directory(folder_, error))
                throw EExtractRefused("'" + folder_.string() + "' is not a folder");
            if (!fs::is_empty(folder_, error)) {
                throw EExtractRefused("the folder '" + folder_.string() + "' is not empty");
            }
            return;
        }
        MakeFolder(folder_);
    }

    void Copy(const std::string& relative, const StoredData& data) {
        const fs::path path = folder_ / Utf8Path(relative);
        if (!fs::exists(path.parent_path())) MakeFolder(path.parent_path());
        made_.Add(path);
        FileStream file(Utf8Of(path), FileMode::CreateExclusive);
        std::vector<uint8_t> buffer(static_cast<size_t>(kPackageCopyChunk));
        stream_.SetPosition(data.offset);
        for (int32_t left = data.size; left > 0;) {
            const int32_t chunk = std::min(left, kPackageCopyChunk);
            stream_.ReadBuffer(buffer.data(), chunk);
            file.WriteBuffer(buffer.data(), chunk);
            left -= chunk;
        }
    }

    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = folder_ / Utf8Path(relative);
        made_.Add(path);
        FileStream file(Utf8Of(path), FileMode::CreateExclusive);
        file.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
    }

    void Done() { made_.Keep(); }

private:
    void MakeFolder(const fs::path& path) {
        std::error_code error;
        fs::create_directory(path, error);
        if (error) throw EFCreateError("Cannot create folder " + path.string() + ": " + error.message());
        made_.Add(path);
    }

    Stream& stream_;
    fs::path folder_;
    MadeEntries made_;
};

} // namespace

void ExtractSetup(Stream& stream, const SetupContents& contents, const std::string& setupName,
                  const fs::path& folder) {
    Extraction extraction(stream, folder);
    extraction.Folder();

    Placement documents("documents");
    std::map<Document, std::string> documentPaths;
    for (const StoredDocument& d : contents.documents) {
        documentPaths[d.document] = documents.Place(DocumentFileName(contents.header, d.document));
        extraction.Copy(documentPaths[d.document], d.data);
    }
    Placement files("files");
    std::vector<std::string> filePaths;
    for (const StoredInstallFile& file : contents.installFiles) {
        filePaths.push_back(files.Place(file.name));
        extraction.Copy(filePaths.back(), file.data);
    }

    std::ostringstream manifest;
    manifest << "# The package of " << FormatManifestText(setupName)
             << ", extracted by mkpackage --extract. Its stub: " << contents.location.offset << " bytes, "
             << DescribeStub(contents.stub) << ".\n"
             << "# mkpackage --stub <Install.exe> -o <setup.exe> " << kExtractedManifest
             << " builds it again on that stub.\n";
    const auto path = [&](Document d) { return documentPaths.at(d); };
    for (const auto& [key, value] : HeaderLines(contents.header, contents.storedWords, path))
        manifest << key << " =" << (value.empty() ? "" : " ") << value << "\n";
    for (const std::string& file : filePaths) manifest << "File = " << FormatManifestText(file) << "\n";
    extraction.Write(kExtractedManifest, manifest.str());
    extraction.Done();
}

} // namespace ss
