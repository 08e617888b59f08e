#pragma once
// Setup programs for the end-to-end tests: the real Install.exe with a package appended, as the authoring
// tool makes them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/packagewriter/PackageWriter.h"

namespace ss::e2e {

// Makes the whole setup program's bytes from the stub (the bytes of Install.exe).
using SetupBuilder = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& stub)>;

// The program under test, as a Windows path.
std::string InstallExePath();

// The stub as it is: a program without a package.
SetupBuilder StubOnly();
// The stub with the package the description makes.
SetupBuilder WithPackage(PackageDescription description);

// Writes the setup program that `builder` makes to `path`.
void MakeSetupProgram(const std::string& path, const SetupBuilder& builder);
// Writes Install.exe with the package appended to `path` piece by piece, so that contents given as files
// are never held whole (the benchmarks' large packages).
void MakeSetup(const std::string& path, const PackageDescription& description);

} // namespace ss::e2e
