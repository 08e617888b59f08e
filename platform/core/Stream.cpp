/*
 * Gives Stream its shared members, built only on Read, Write and Seek, so every derived stream
 * gets them. It also implements MemoryStream over a growable byte vector, and whole-file reading
 * through FileStream.
 */
#include "platform/core/Stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/Exception.h"

namespace ss {

// Seeks to the end and back to the old position, so the position is unchanged afterwards.
int64_t Stream::Size() {
    const int64_t here = Seek(0, SeekOrigin::Current);
    const int64_t end = Seek(0, SeekOrigin::End);
    Seek(here, SeekOrigin::Begin);
    return end;
}

void Stream::ReadBuffer(void* buffer, int32_t count) {
    // A zero count never touches the stream; any short count raises.
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void Stream::WriteBuffer(const void* buffer, int32_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int32_t MemoryStream::Read(void* buffer, int32_t count) {
    if (count <= 0 || position_ >= Size()) return 0;
    const int64_t n = std::min<int64_t>(count, Size() - position_);
    std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return static_cast<int32_t>(n);
}

int32_t MemoryStream::Write(const void* buffer, int32_t count) {
    if (count <= 0) return 0;
    // Writing after a seek past the end grows the vector, and resize fills the gap with zero
    // bytes.
    const auto end = static_cast<size_t>(position_) + static_cast<size_t>(count);
    if (end > data_.size()) data_.resize(end);
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ = static_cast<int64_t>(end);
    return count;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    const int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? position_ : Size();
    // A seek before the start clamps to 0. A seek past the end is kept, and only a later Write
    // grows the data.
    position_ = std::max<int64_t>(0, base + offset);
    return position_;
}

std::string ReadWholeFile(const std::string& path) {
    FileStream file(path, FileMode::OpenReadDenyWrite);
    const int64_t size = file.Size();
    // ReadBuffer takes an int32_t count, so larger files cannot be read in one call.
    if (size > INT32_MAX) throw EReadError("Stream read error"); // beyond what one read can move
    std::string bytes(static_cast<size_t>(size), '\0');
    file.ReadBuffer(bytes.data(), static_cast<int32_t>(size));
    return bytes;
}

} // namespace ss
