#pragma once
// Where the build's files are, as a Windows program names them.
#include <string>
#include <string_view>

namespace ss::test {

// Build outputs are known by their Linux paths; under Wine the same file is Z: + that path.
std::string WindowsPathOf(std::string_view unixPath);

// A file in the folder of the running test program, which is where the build puts its helpers.
std::string BesideThisProgram(const std::string& name);
// The full path of a program of the build, given relative to the running test program's folder.
std::string BuiltProgramPath(const std::string& relativePath);

} // namespace ss::test
