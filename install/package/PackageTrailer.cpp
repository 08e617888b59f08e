#include "install/package/PackageTrailer.h"

#include "install/package/LittleEndian.h"
#include "platform/core/Exception.h"
#include "platform/core/Stream.h"

namespace ss {

namespace {

int32_t ReadInt32At(Stream& stream, int64_t position) {
    uint8_t bytes[4];
    if (position < 0 || stream.Seek(position, SeekOrigin::Begin) != position)
        throw EReadError("Stream read error");
    stream.ReadBuffer(bytes, 4);
    return DecodeInt32(bytes);
}

} // namespace

std::optional<PackageLocation> FindPackageTrailer(Stream& stream, int64_t end) {
    if (ReadInt32At(stream, end - 4) != kPackageMagic) return std::nullopt;
    return PackageLocation{ReadInt32At(stream, end - kPackageTrailerSize), end};
}

std::optional<PackageLocation> LocatePackage(Stream& stream) {
    return FindPackageTrailer(stream, stream.Size());
}

} // namespace ss
