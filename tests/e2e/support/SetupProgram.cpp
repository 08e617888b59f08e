/*
 * Builds setup programs for tests: a SetupBuilder maps the Install.exe stub's bytes to the
 * program's bytes, either unchanged or through BuildSetup with a package description.
 */
#include "tests/e2e/support/SetupProgram.h"

#include "tests/driver/HostPath.h"
#include "tools/packagewriter/PackageBytes.h"

namespace ss::e2e {

std::string InstallExePath() {
    return ui::WindowsPathOf(SS_INSTALL_EXE);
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
    // Read once per process and reused for every program made afterwards.
    static const std::vector<uint8_t> stub = ReadFileBytes(InstallExePath());
    WriteFileBytes(path, builder(stub));
}

} // namespace ss::e2e
