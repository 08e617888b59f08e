// FileStream over the Windows kernel's file handles (share modes matter: the package stream lets
// other openers read and write the executable, install targets are opened exclusively).
#include <windows.h>

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/Stream.h"
#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"

namespace ss {

namespace {

// Paths are UTF-8; one that is not names no file.
HANDLE OpenPath(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
    // Invalid UTF-8 gives the same value CreateFileW returns on failure, so the constructor
    // reports both alike.
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide) return INVALID_HANDLE_VALUE;
    return CreateFileW(wide->c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

// Completed only in this file; FileStream's header holds it through a pointer.
struct FileStream::Handle {
    UniqueFile file;
};

FileStream::FileStream(const std::string& path, FileMode mode)
    : path_(path), handle_(std::make_unique<Handle>()) {
    switch (mode) {
    case FileMode::OpenReadShareAll:
        // Sharing both read and write lets other openers keep reading and writing the file while
        // this stream reads it.
        handle_->file.reset(OpenPath(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
        break;
    case FileMode::OpenReadDenyWrite:
        handle_->file.reset(OpenPath(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
        break;
    case FileMode::CreateExclusive:
        // Share mode 0 keeps every other opener out while this stream lives; CREATE_ALWAYS empties
        // an existing file.
        handle_->file.reset(OpenPath(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS));
        break;
    }
    // Only CreateExclusive reports a create error; either read mode reports an open error.
    if (!handle_->file) {
        if (mode == FileMode::CreateExclusive)
            throw EFCreateError(FormatStr("Cannot create file %s", {path}));
        throw EFOpenError(FormatStr("Cannot open file %s", {path}));
    }
}

FileStream::~FileStream() = default;

int32_t FileStream::Read(void* buffer, int32_t count) {
    if (count <= 0) return 0;
    DWORD got = 0;
    // One ReadFile call with no loop: a short count is returned as it is, and a failed call counts
    // as zero bytes, which ReadBuffer raises as a read error.
    if (!ReadFile(handle_->file.get(), buffer, static_cast<DWORD>(count), &got, nullptr)) return 0;
    return static_cast<int32_t>(got);
}

int32_t FileStream::Write(const void* buffer, int32_t count) {
    if (count <= 0) return 0;
    DWORD put = 0;
    // A failed call counts as zero bytes written.
    if (!WriteFile(handle_->file.get(), buffer, static_cast<DWORD>(count), &put, nullptr)) return 0;
    return static_cast<int32_t>(put);
}

int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
    const DWORD method = origin == SeekOrigin::Begin     ? FILE_BEGIN
                         : origin == SeekOrigin::Current ? FILE_CURRENT
                                                         : FILE_END;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER now{};
    // Returns -1 when the pointer cannot move, for instance to before the start; otherwise the new
    // position counted from the start.
    if (!SetFilePointerEx(handle_->file.get(), distance, &now, method)) return -1;
    return now.QuadPart;
}

} // namespace ss
