#pragma once
// What mkpackage may write to: never one of its inputs (found by identity, not by spelling), and never
// something that exists and is not a regular file (a folder, a device).
#include <string>
#include <vector>

namespace ss {

// Why `output` must not be written, or empty when it may be; every path in UTF-8.
std::string OutputProblem(const std::string& output, const std::vector<std::string>& inputs);

} // namespace ss
