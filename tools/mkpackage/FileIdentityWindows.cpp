#include <windows.h>

#include <memory>

#include "tools/mkpackage/FileIdentity.h"
#include "platform/core/Utf8Path.h"

namespace ss {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};

} // namespace

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    // No access asked for: the identity is readable even of a file another program holds open; backup
    // semantics opens folders too.
    const HANDLE opened =
        CreateFileW(PathFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::unique_ptr<void, HandleCloser> handle(opened);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle.get(), &information)) return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

} // namespace ss
