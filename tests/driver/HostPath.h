#pragma once
// Build outputs are known by their Linux paths; under Wine the same file is Z: + that path.
#include <string>
#include <string_view>

namespace ss::ui {

std::string WindowsPathOf(std::string_view unixPath);

} // namespace ss::ui
