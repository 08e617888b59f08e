/*
 * Holds a MemoryStream that starts with the prefix and appends each piece at its end through the
 * package writer's own functions. Test packages therefore share the real layout, and each method
 * returns *this so calls chain. The one-argument Trailer stores PackageStart, the prefix length,
 * as the package offset.
 */
#include "tools/packagewriter/PackageBytes.h"

#include <algorithm>

#include "install/package/PackageTrailer.h"
#include "tools/packagewriter/PackageWriter.h"

namespace ss {

PackageBytes::PackageBytes(std::vector<uint8_t> prefix)
    : packageStart_(static_cast<int64_t>(prefix.size())),
      stream_(std::make_unique<MemoryStream>(std::move(prefix))) {
    // Moving to the end makes writes append after the prefix instead of overwriting it.
    stream_->Seek(0, SeekOrigin::End);
}

PackageBytes& PackageBytes::Int(int32_t value) {
    WritePackageInt(*stream_, value);
    return *this;
}

PackageBytes& PackageBytes::String(std::string_view text) {
    WritePackageString(*stream_, text);
    return *this;
}

PackageBytes& PackageBytes::Raw(std::string_view bytes) {
    stream_->WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    return *this;
}

PackageBytes& PackageBytes::Header(const TInstallData& header, const StoredWords& words) {
    WritePackageHeader(*stream_, header, words);
    return *this;
}

PackageBytes& PackageBytes::Record(std::string_view data) {
    // Example: "abc" gives the int32 3 followed by the three bytes.
    return Int(static_cast<int32_t>(data.size())).Raw(data);
}

PackageBytes& PackageBytes::InstallFile(std::string_view name, std::string_view data) {
    // The name is written with its own length, then the size and data follow as a record.
    return String(name).Record(data);
}

PackageBytes& PackageBytes::EndMarker() {
    return Int(kPackageEndMarker);
}

PackageBytes& PackageBytes::Trailer(PackageEncoding encoding) {
    return Trailer(static_cast<int32_t>(packageStart_), encoding);
}

PackageBytes& PackageBytes::Trailer(int32_t packageOffset, PackageEncoding encoding) {
    WritePackageTrailer(*stream_, packageOffset, encoding);
    return *this;
}

// at counts from the first byte of the prefix, not from PackageStart.
PackageBytes& PackageBytes::PatchInt(int64_t at, int32_t value) {
    stream_->Seek(at, SeekOrigin::Begin);
    WritePackageInt(*stream_, value);
    // Returning to the end makes later pieces follow all the data, not the patched field.
    stream_->Seek(0, SeekOrigin::End);
    return *this;
}

// The stream is rebuilt on the cut copy and positioned at its end. A size beyond the data keeps
// all of it.
PackageBytes& PackageBytes::Truncate(size_t size) {
    std::vector<uint8_t> kept = stream_->Data();
    kept.resize(std::min(size, kept.size()));
    stream_ = std::make_unique<MemoryStream>(std::move(kept));
    stream_->Seek(0, SeekOrigin::End);
    return *this;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    FileStream file(path, FileMode::OpenReadShareAll);
    // The buffer is sized from Size and filled by one read of the whole file.
    std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
    file.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FileStream file(path, FileMode::CreateExclusive);
    file.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

} // namespace ss
