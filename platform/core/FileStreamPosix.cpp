// FileStream for the host build (tools and tests); POSIX has no share modes, so those are ignored.
#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/Stream.h"

namespace ss {

// Holds the descriptor, where -1 means none, so a Handle whose open failed closes nothing when it
// is destroyed.
struct FileStream::Handle {
    int fd = -1;
    ~Handle() {
        if (fd >= 0) ::close(fd);
    }
};

FileStream::FileStream(const std::string& path, FileMode mode)
    : path_(path), handle_(std::make_unique<Handle>()) {
    // Both read modes open read-only, since POSIX has no share modes. Only CreateExclusive writes:
    // O_TRUNC empties an existing file, and a new file gets mode 0644 less the umask.
    if (mode == FileMode::CreateExclusive) {
        handle_->fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (handle_->fd < 0) throw EFCreateError(FormatStr("Cannot create file %s", {path}));
    } else {
        handle_->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (handle_->fd < 0) throw EFOpenError(FormatStr("Cannot open file %s", {path}));
    }
}

FileStream::~FileStream() = default;

int32_t FileStream::Read(void* buffer, int32_t count) {
    if (count <= 0) return 0;
    int32_t total = 0;
    auto* out = static_cast<char*>(buffer);
    // read may return fewer bytes than asked, so it loops. End of file or an error (n <= 0) stops
    // it with the count so far, which ReadBuffer turns into "Stream read error".
    while (total < count) {
        const ssize_t n = ::read(handle_->fd, out + total, static_cast<size_t>(count - total));
        if (n <= 0) break;
        total += static_cast<int32_t>(n);
    }
    return total;
}

int32_t FileStream::Write(const void* buffer, int32_t count) {
    if (count <= 0) return 0;
    int32_t total = 0;
    const auto* in = static_cast<const char*>(buffer);
    // Loops over short writes the same way; a failed write ends with the partial count, which
    // WriteBuffer raises as "Stream write error".
    while (total < count) {
        const ssize_t n = ::write(handle_->fd, in + total, static_cast<size_t>(count - total));
        if (n <= 0) break;
        total += static_cast<int32_t>(n);
    }
    return total;
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
    const int whence = origin == SeekOrigin::Begin     ? SEEK_SET
                       : origin == SeekOrigin::Current ? SEEK_CUR
                                                       : SEEK_END;
    // A failed lseek returns -1, passed through unchanged.
    return static_cast<int64_t>(::lseek(handle_->fd, static_cast<off_t>(offset), whence));
}

} // namespace ss
