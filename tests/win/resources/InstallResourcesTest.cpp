// What Windows reads from Install.exe before the program runs: an application manifest that names another
// processor than the program's own stops it with a side-by-side error (Wine does not check), and one
// without the supported Windows versions makes Windows treat it as a program written for Vista.
#include <gtest/gtest.h>

#include "tests/support/ApplicationManifest.h"
#include "tests/support/BuildPaths.h"

using namespace ss::test;

TEST(InstallResources, ManifestNamesTheProgramsProcessorAndTheSupportedWindows) {
    const std::string path = BuiltProgramPath(INSTALL_RELATIVE_PATH);
    EXPECT_EQ(ImageArchitecture(path), kThisArchitecture);
    const std::optional<ApplicationManifest> manifest = ReadApplicationManifest(path);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->architectures, std::vector<std::string>{kThisArchitecture});
    EXPECT_EQ(manifest->supportedOs, kWindows7To11);
}
