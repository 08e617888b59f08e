#pragma once
// The stubs of the kit: Install-x64.exe and Install-x86.exe lie beside mkpackage, so that an author needs
// no --stub.
#include <optional>
#include <string>

namespace ss::mkpackage {

// "x64" or "x86" (what --arch takes); nothing for another name.
std::optional<std::string> KitStubName(const std::string& arch);

// The path of the stub `name` beside the running program, when it is there; otherwise nothing, and
// `missing` says where it was looked for.
std::optional<std::string> FindKitStub(const std::string& name, std::string& missing);

} // namespace ss::mkpackage
