#pragma once
// The stubs (Install.exe) of the two Windows builds beside this host build, for the host tests that
// rewrite real programs. scripts/test builds them before the host tests.
#include <filesystem>
#include <string>

namespace ss::test {

// SS_BUILD_ROOT is the folder that holds host/, win32/ and win64/.
inline std::string BuiltStubPath(int bits) {
    return std::string(SS_BUILD_ROOT) + "/win" + std::to_string(bits) + "/install/Install.exe";
}

inline bool StubBuilt(int bits) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(BuiltStubPath(bits), ignored);
}

inline std::string SetupTestIconPath() {
    return std::string(SS_SOURCE_ROOT) + "/tests/support/icons/setup-test.ico";
}

} // namespace ss::test
