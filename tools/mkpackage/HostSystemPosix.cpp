// mkpackage on Linux: arguments and paths are bytes, taken as UTF-8 as they stand.
#include <unistd.h>

#include <filesystem>

#include "tools/mkpackage/HostSystem.h"

namespace ss::mkpackage {

std::vector<std::string> StartUp(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

std::optional<std::string> ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return self.parent_path().string();
}

std::optional<std::string> CreateUniqueFile(const std::string& folder, const std::string& prefix) {
    std::string pattern = (std::filesystem::path(folder) / (prefix + "XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return pattern;
}

} // namespace ss::mkpackage
