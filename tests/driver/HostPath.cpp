/*
 * Turns a Unix path into its Wine form, so /opt/a becomes Z:\opt\a.
 */
#include "tests/driver/HostPath.h"

#include <algorithm>

namespace ss::ui {

std::string WindowsPathOf(std::string_view unixPath) {
    std::string path = "Z:" + std::string(unixPath);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

} // namespace ss::ui
