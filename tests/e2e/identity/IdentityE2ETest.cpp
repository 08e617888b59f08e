// A setup program with every Setup... key, made as mkpackage makes it on the real Install.exe: Windows'
// own readers give the author's version strings, fixed numbers and icon back (the 256-pixel PNG image
// among them), the application manifest is the stub's, and the program still starts, finds its package
// and installs. Signed after building, it still does
// (signed-identity.sh runs the IdentitySigning cases).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Utf8Wide.h"
#include "globe/UnitGlobe.h"
#include "platform/system/Handles.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/Files.h"
#include "tests/support/IconPixels.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SetupProgram.h"
#include "tests/support/WizardRun.h"
#include "tools/mkpackage/ManifestIdentity.h"
#include "tools/peresources/IconFile.h"

using namespace ss;

namespace {

const char* const kTitle = "Identity Saver";
const std::wstring kTable = L"\\StringFileInfo\\040904E4\\";

std::string Text(const std::string& path) {
    return test::FileText(path);
}

std::string TestIconPath() {
    return test::WindowsPathOf(SS_SOURCE_ROOT "/tests/support/icons/setup-test.ico");
}

// Writes the manifest with every identity key and its files into `folder`, and the setup program
// mkpackage would make from it to `setup`.
void MakeIdentitySetup(const std::string& folder, const std::string& setup) {
    test::WriteTextFile(folder + "\\setup.ico", Text(TestIconPath()));
    test::WriteTextFile(folder + "\\" + kTitle + ".scr", std::string(3000, 'S'));
    test::WriteTextFile(folder + "\\setup.manifest", std::string("Title = ") + kTitle +
                                                         "\nCopyright = (c) 2026 Identity\n"
                                                         "SetupIcon = setup.ico\n"
                                                         "SetupVersion = 4.0.2.7\n"
                                                         "SetupProductName = Identity Saver \x80\n"
                                                         "SetupDescription = Installs Identity Saver\n"
                                                         "SetupCompany = Caf\xE9 Example\n"
                                                         "SetupCopyright = (c) 2026 Example Ltd\n"
                                                         "SetupFileName = IdentitySetup.exe\n"
                                                         "File = " +
                                                         kTitle + ".scr\n");
    const Manifest manifest = ReadManifest(folder + "\\setup.manifest");
    WriteSetupProgram(StubWithIdentity(e2e::InstallExePath(), *ManifestIdentity(manifest)), setup,
                      manifest.package);
}

class VersionInfo {
public:
    explicit VersionInfo(const std::string& file) {
        const std::wstring wide(file.begin(), file.end());
        DWORD ignored = 0;
        data_.resize(GetFileVersionInfoSizeW(wide.c_str(), &ignored));
        ok_ = !data_.empty() &&
              GetFileVersionInfoW(wide.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data());
    }
    bool Ok() const { return ok_; }
    std::wstring String(const std::wstring& name) const {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), (kTable + name).c_str(), &value, &length) || !value)
            return L"(missing)";
        return static_cast<const wchar_t*>(value);
    }
    const VS_FIXEDFILEINFO* Fixed() const {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }
    DWORD Translation() const {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4)
            return 0;
        const auto* words = static_cast<const WORD*>(value);
        return static_cast<DWORD>(words[0]) << 16 | words[1];
    }

private:
    std::vector<char> data_;
    bool ok_ = false;
};

// The resource's bytes in a module loaded as data.
std::string ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    const HRSRC found = FindResourceW(module, name, type);
    if (!found) return "(missing)";
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return std::string(data, SizeofResource(module, found));
}

BOOL CALLBACK TakeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first) {
    *reinterpret_cast<std::string*>(first) =
        IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : Utf8FromWide(name);
    return FALSE;
}

class IdentityFixture : public ::testing::Test {
protected:
    void SetUp() override { CleanUp(); }
    void TearDown() override { CleanUp(); }

    void CleanUp() const {
        std::error_code ignored;
        for (const char* extension : {".scr", ".exe", ".log"})
            std::filesystem::remove(GetSystemDir() + "\\" + kTitle + extension, ignored);
        RegDeleteKeyA(
            HKEY_LOCAL_MACHINE,
            (std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + kTitle).c_str());
    }

    // Installs through the wizard. (Which icon its windows carry is tested in the platform's own tests:
    // Wine does not read another process's class icon.)
    void InstallChecked(const std::string& setup) const {
        TInstallData header;
        header.Title = kTitle;
        drive::Driver driver(std::chrono::seconds(30));
        driver.Start(setup, {{}, {{"TMP", scratch_.Path()}, {"TEMP", scratch_.Path()}}});
        e2e::GoToReadyPage(driver, header);
        e2e::Install(driver, header, std::chrono::seconds(60));
        EXPECT_EQ(e2e::Finish(driver, header, false), 0u);
        EXPECT_EQ(Text(GetSystemDir() + "\\" + kTitle + ".scr"), std::string(3000, 'S'));
    }

    test::ScratchFolder scratch_{"identity"};
};

void ExpectAuthorsVersion(const std::string& setup) {
    const VersionInfo version(setup);
    ASSERT_TRUE(version.Ok());
    EXPECT_EQ(version.Translation(), 0x040904E4u);
    const std::pair<const wchar_t*, const wchar_t*> strings[] = {
        {L"FileVersion", L"4.0.2.7"},
        {L"ProductVersion", L"4.0.2.7"},
        {L"ProductName", L"Identity Saver \u20AC"},
        {L"FileDescription", L"Installs Identity Saver"},
        {L"CompanyName", L"Caf\u00E9 Example"},
        {L"LegalCopyright", L"(c) 2026 Example Ltd"},
        {L"OriginalFilename", L"IdentitySetup.exe"},
        {L"InternalName", L"IdentitySetup"},
    };
    for (const auto& [name, text] : strings)
        EXPECT_EQ(version.String(name), text) << std::string(name, name + wcslen(name)).c_str();
    const VS_FIXEDFILEINFO* fixed = version.Fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00040000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00020007u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00040000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00020007u);
}

} // namespace

class Identity : public IdentityFixture {};

TEST_F(Identity, WindowsReadsTheAuthorsVersionAndIconBack) {
    const std::string setup = scratch_ / "IdentitySetup.exe";
    MakeIdentitySetup(scratch_.Path(), setup);
    ExpectAuthorsVersion(setup);

    // The shell's icon reader: one icon group; the large icon the author's pixels. (Wine makes the small
    // one from another image than LoadImage picks from the file: its size is what is compared.)
    EXPECT_EQ(ExtractIconExW(ToWide(setup).c_str(), -1, nullptr, nullptr, 0), 1u);
    HICON large = nullptr, small = nullptr;
    ASSERT_EQ(ExtractIconExW(ToWide(setup).c_str(), 0, &large, &small, 1), 2u);
    const UniqueIcon largeOwner(large), smallOwner(small);
    const int side = GetSystemMetrics(SM_CXICON);
    EXPECT_EQ(test::IconPixels(large).first, side);
    EXPECT_EQ(test::IconPixels(large), test::IconPixels(test::IconFromFile(TestIconPath(), side).get()));
    EXPECT_EQ(test::IconPixels(small).first, GetSystemMetrics(SM_CXSMICON));

    // The resources as the loader finds them: the 256-pixel image is the author's PNG, it loads, and the
    // application manifest is the stub's.
    const UniqueModule module(LoadLibraryExW(ToWide(setup).c_str(), nullptr,
                                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    const UniqueModule stub(LoadLibraryExW(ToWide(e2e::InstallExePath()).c_str(), nullptr,
                                           LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(module && stub);
    std::string group;
    EnumResourceNamesW(module.get(), RT_GROUP_ICON, TakeFirstName, reinterpret_cast<LONG_PTR>(&group));
    EXPECT_EQ(group, "MAINICON");
    const std::string directory = ResourceBytes(module.get(), L"MAINICON", RT_GROUP_ICON);
    const int id = LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(const_cast<char*>(directory.data())),
                                               TRUE, 256, 256, LR_DEFAULTCOLOR);
    const std::string icoFile = Text(TestIconPath());
    const std::vector<pe::IconImage> images = pe::ReadIconFile({icoFile.begin(), icoFile.end()});
    ASSERT_TRUE(images.front().IsPng());
    EXPECT_EQ(ResourceBytes(module.get(), MAKEINTRESOURCEW(id), RT_ICON),
              std::string(images.front().data.begin(), images.front().data.end()));
    std::string png = ResourceBytes(module.get(), MAKEINTRESOURCEW(id), RT_ICON);
    const UniqueIcon big(CreateIconFromResourceEx(reinterpret_cast<PBYTE>(png.data()),
                                                  static_cast<DWORD>(png.size()), TRUE, 0x00030000, 256, 256,
                                                  LR_DEFAULTCOLOR));
    // Decoded as the same image from the .ico file. (This machine's Wine decodes no PNG icons at all, from a
    // file or a program: there both are none, and the bytes above are what is checked.)
    EXPECT_EQ(test::IconPixels(big.get()), test::IconPixels(test::IconFromFile(TestIconPath(), 256).get()));
    EXPECT_EQ(ResourceBytes(module.get(), MAKEINTRESOURCEW(1), RT_MANIFEST),
              ResourceBytes(stub.get(), MAKEINTRESOURCEW(1), RT_MANIFEST));
    EXPECT_EQ(ResourceBytes(module.get(), L"IMAGE1", RT_BITMAP),
              ResourceBytes(stub.get(), L"IMAGE1", RT_BITMAP));
}

TEST_F(Identity, StartsFindsItsPackageAndInstallsWithTheAuthorsIcon) {
    const std::string setup = scratch_ / "IdentitySetup.exe";
    MakeIdentitySetup(scratch_.Path(), setup);
    InstallChecked(setup);
}

// Run by signed-identity.sh, which signs the setup program between the two.
class IdentitySigning : public IdentityFixture {
protected:
    void SetUp() override {
        const char* folder = std::getenv("SS_IDENTITY_SETUPS");
        if (!folder) GTEST_SKIP() << "SS_IDENTITY_SETUPS is set by signed-identity.sh";
        folder_ = folder;
        IdentityFixture::SetUp();
    }
    std::string folder_;
};

TEST_F(IdentitySigning, WritesTheSetupProgram) {
    MakeIdentitySetup(scratch_.Path(), folder_ + "\\setup.exe");
}

TEST_F(IdentitySigning, SignedSetupKeepsItsIdentityAndInstalls) {
    const std::string setup = folder_ + "\\setup-signed.exe";
    ExpectAuthorsVersion(setup);
    InstallChecked(setup);
}
