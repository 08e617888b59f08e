#include <windows.h>

#include "platform/core/FilePathEncoding.h"
#include "platform/core/Utf8Wide.h"

namespace ss {

namespace {

// CreateFileW for a UTF-8 path; none at all when it is not UTF-8.
void* OpenUtf8Path(const std::string& path, unsigned long access, unsigned long share,
                   unsigned long disposition) {
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    if (!wide) return INVALID_HANDLE_VALUE;
    return CreateFileW(wide->c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

void UseUtf8FilePaths() {
    detail::g_pathOpener = OpenUtf8Path;
}

} // namespace ss
