/*
 * Reads package strings and integers, and copies an embedded file out to disk, each starting at
 * the stream's current position. The string reader stops at a short read and keeps what arrived.
 * ExtractPackageFile moves data with ReadBuffer and WriteBuffer, whose failures raise the errors
 * its header lists.
 */
#include "install/package/PackageReaders.h"

#include <algorithm>
#include <vector>

#include "platform/core/LittleEndian.h"
#include "platform/core/Stream.h"

namespace ss {

std::string ReadPackageString(Stream& stream) {
    const int32_t length = ReadPackageInt(stream);
    std::string text;
    // Grown chunk by chunk and ended by a short read, so a length that overstates what the stream holds
    // never allocates more than the stream could deliver.
    int32_t remaining = length;
    while (remaining > 0) {
        const int32_t chunk = std::min(remaining, kPackageCopyChunk);
        const size_t at = text.size();
        text.resize(at + static_cast<size_t>(chunk));
        const int32_t got = stream.Read(text.data() + at, chunk);
        if (got < chunk) {
            // max keeps a negative read result from wrapping the size. A 16384-byte chunk that
            // yields 100 bytes keeps those 100 and ends the string.
            text.resize(at + static_cast<size_t>(std::max(got, 0)));
            break;
        }
        remaining -= chunk;
    }
    return text;
}

int32_t ReadPackageInt(Stream& stream) {
    uint8_t bytes[4] = {};
    stream.Read(bytes, 4);
    return DecodeInt32(bytes);
}

int32_t ExtractPackageFile(Stream& stream, const std::string& path) {
    // The file is opened before the size is read, so a failure to create it raises before the
    // stream has moved.
    FileStream file(path, FileMode::CreateExclusive);
    uint8_t sizeBytes[4];
    stream.ReadBuffer(sizeBytes, 4);
    const int32_t size = DecodeInt32(sizeBytes);
    // The buffer never exceeds one chunk, and a negative size makes it empty and skips the loop. A
    // size of 40000 is copied as 16384, 16384 and 7232 bytes.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::clamp(size, 0, kPackageCopyChunk)));
    for (int32_t remaining = size; remaining > 0;) {
        const int32_t chunk = std::min(remaining, kPackageCopyChunk);
        stream.ReadBuffer(buffer.data(), chunk);
        file.WriteBuffer(buffer.data(), chunk);
        remaining -= chunk;
    }
    return size;
}

} // namespace ss
