// The resources other programs read from the saver's file: the Display control panel lists string 1,
// the setup program's shortcuts take icons 0 to 2, Explorer shows the version information, and Windows
// reads the manifest before the saver starts.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <vector>

#include "examples/saver/SaverResources.h"
#include "tests/support/ApplicationManifest.h"
#include "platform/system/Handles.h"
#include "tests/win/saver/SaverProcess.h"

TEST(SaverResources, NameIconsAndVersionAreWhereOtherProgramsLook) {
    const std::string path = BuiltSaverPath();
    EXPECT_EQ(ExtractIconExA(path.c_str(), -1, nullptr, nullptr, 0), 3u);

    const ss::UniqueModule module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module);
    char name[64] = "";
    LoadStringA(module.get(), 1, name, sizeof(name));
    EXPECT_STREQ(name, SAVER_TITLE);

    std::vector<char> version(GetFileVersionInfoSizeA(path.c_str(), nullptr));
    ASSERT_FALSE(version.empty());
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
    char* description = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(version.data(), "\\StringFileInfo\\040904E4\\FileDescription",
                               reinterpret_cast<void**>(&description), &length));
    EXPECT_STREQ(description, SAVER_TITLE " screensaver");
}

TEST(SaverResources, ManifestNamesTheSaversProcessorAndTheSupportedWindows) {
    using namespace ss::test;
    const std::string path = BuiltSaverPath();
    EXPECT_EQ(ImageArchitecture(path), kThisArchitecture);
    const std::optional<ApplicationManifest> manifest = ReadApplicationManifest(path);
    ASSERT_TRUE(manifest);
    // The saver's own identity, then the common controls it depends on, which may be of any processor.
    EXPECT_EQ(manifest->architectures, (std::vector<std::string>{kThisArchitecture, "*"}));
    EXPECT_EQ(manifest->supportedOs, kWindows7To11);
}
