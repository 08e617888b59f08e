#pragma once
// Builds package bytes field by field, for packages of deliberately odd or damaged shape: raw int32s,
// strings with any length field, truncation, patched fields.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "install/package/InstallData.h"
#include "platform/core/Stream.h"
#include "tools/packagewriter/PackageWriter.h"

namespace ss {

class PackageBytes {
public:
    // `prefix` stands in front of the package (a stub); the package starts after it.
    explicit PackageBytes(std::vector<uint8_t> prefix = {});

    PackageBytes& Int(int32_t value);
    PackageBytes& String(std::string_view text); // its own length, then the text
    PackageBytes& Raw(std::string_view bytes);   // bytes as they stand, no length
    PackageBytes& Header(const TInstallData& header, const StoredWords& words = {});
    // int32 size, then the data: a document, or the size and data of an install file.
    PackageBytes& Record(std::string_view data);
    PackageBytes& InstallFile(std::string_view name, std::string_view data);
    PackageBytes& EndMarker();
    // PackageOffset = where the package starts; the magic of `encoding`.
    PackageBytes& Trailer(PackageEncoding encoding = PackageEncoding::SystemAnsi);
    PackageBytes& Trailer(int32_t packageOffset, PackageEncoding encoding = PackageEncoding::SystemAnsi);
    PackageBytes& PatchInt(int64_t at, int32_t value); // overwrites the int32 at `at` (from the first byte)
    PackageBytes& Truncate(size_t size);

    int64_t PackageStart() const { return packageStart_; }
    int64_t Size() const { return static_cast<int64_t>(stream_->Data().size()); }
    const std::vector<uint8_t>& Data() const { return stream_->Data(); }

private:
    int64_t packageStart_;
    std::unique_ptr<MemoryStream> stream_;
};

// Whole-file helpers for tests that put packages on real stubs.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace ss
