/*
 * Setup programs are made from the bytes of Install.exe. A builder is a function from those bytes
 * to a whole program's bytes, and MakeSetupProgram writes what it returns.
 */
#include "tests/support/SetupProgram.h"

#include "tests/support/BuildPaths.h"
#include "tools/packagewriter/PackageBytes.h"

namespace ss::e2e {

std::string InstallExePath() {
    return test::WindowsPathOf(SS_INSTALL_EXE);
}

SetupBuilder StubOnly() {
    return [](const std::vector<uint8_t>& stub) { return stub; };
}

SetupBuilder WithPackage(PackageDescription description) {
    return [description = std::move(description)](const std::vector<uint8_t>& stub) {
        return BuildSetup(stub, description);
    };
}

void MakeSetupProgram(const std::string& path, const SetupBuilder& builder) {
    // The stub is read on the first call only and shared by every later call in the process.
    static const std::vector<uint8_t> stub = ReadFileBytes(InstallExePath());
    WriteFileBytes(path, builder(stub));
}

void MakeSetup(const std::string& path, const PackageDescription& description) {
    WriteSetupProgram(InstallExePath(), path, description);
}

} // namespace ss::e2e
