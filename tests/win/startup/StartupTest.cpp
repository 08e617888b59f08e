// Start-up in-process on setup programs made by the package writer: the package found and validated, the
// header read, the documents in a folder of the program's own inside the temporary folder, the package
// stream left at the first install file.
#include <windows.h>

#include <sddl.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "globe/UnitGlobe.h"
#include "install/Startup.h"
#include "install/package/PackageReaders.h"
#include "install/package/PackageValidator.h"
#include "platform/system/Handles.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tools/packagewriter/PackageBytes.h"
#include "tools/packagewriter/PackageWriter.h"

using namespace ss;
using ss::test::Exists;
using ss::test::FileText;
using ss::test::ScratchFolder;

namespace {

std::vector<uint8_t> StubBytes() {
    return std::vector<uint8_t>(1000, 'M');
}

PackageDescription Sample() {
    PackageDescription d;
    d.header.Title = "My Saver";
    d.header.LicenseFile = "license.txt";
    d.header.BeforeFile = "before.txt";
    d.header.AfterFile = "after.txt";
    d.header.IconFile = "saver.ico";
    d.header.BackgroundImageFile = "back.jpg";
    d.header.HasBackgroundImage = 1;
    d.documents[Document::License] = PackageContent::Bytes(std::string(20000, 'L'));
    d.documents[Document::Before] = PackageContent::Bytes("before\r\n");
    d.documents[Document::After] = PackageContent::Bytes("");
    d.documents[Document::Icon] = PackageContent::Bytes("ICON");
    d.documents[Document::Picture] = PackageContent::Bytes("JPEG");
    d.files.push_back({"My Saver.scr", PackageContent::Bytes("MZ")});
    return d;
}

// A folder for the setup programs and a temporary folder that GetTempPathA reports (through TMP).
class Startup : public testing::Test {
protected:
    void SetUp() override {
        CreateDirectoryA(temp_.c_str(), nullptr);
        SetEnvironmentVariableA("TMP", temp_.c_str());
    }
    void TearDown() override { SetEnvironmentVariableA("TMP", nullptr); }

    // A setup context may still hold an earlier setup program open.
    std::string Setup(const std::vector<uint8_t>& bytes) {
        const std::string path = scratch_ / ("setup" + std::to_string(++made_) + ".exe");
        WriteFileBytes(path, bytes);
        return path;
    }
    std::string Temp(const std::string& name) const { return temp_ + "\\" + name; }
    bool TempIsEmpty() const {
        WIN32_FIND_DATAA found;
        const UniqueFind find(FindFirstFileA((temp_ + "\\*").c_str(), &found));
        bool empty = true;
        if (!find) return empty;
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..") empty = false;
        } while (FindNextFileA(find.get(), &found));
        return empty;
    }

    ScratchFolder scratch_{"startup"};
    std::string temp_ = scratch_ / "temp";
    int made_ = 0;
};

} // namespace

TEST_F(Startup, WritesTheDocumentsAndLeavesTheStreamAtTheFirstInstallFile) {
    const PackageDescription d = Sample();
    const std::string setup = Setup(BuildSetup(StubBytes(), d));
    // The user's own file under a document's name, and a folder under another's: neither is ours.
    WriteFileBytes(Temp("license.txt"), {'m', 'i', 'n', 'e'});
    CreateDirectoryA(Temp("before.txt").c_str(), nullptr);

    std::optional<OpenedPackage> package = OpenPackage(setup);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->stream->Position(), 1000);
    EXPECT_EQ(package->encoding, PackageEncoding::SystemAnsi);
    SetupContext loaded = LoadSetup(std::move(*package));
    EXPECT_EQ(loaded.tempDir, temp_);
    EXPECT_EQ(loaded.systemDir, GetSystemDir());
    EXPECT_EQ(loaded.installData, d.header);
    WriteDocuments(loaded);

    const std::string folder = loaded.documentFolder.Path();
    EXPECT_TRUE(folder.starts_with(temp_ + "\\setup-")) << folder;
    EXPECT_EQ(DocumentPath(loaded, Document::License), folder + "\\license.txt");
    const test::FolderListing expected = {{"license.txt", std::string(20000, 'L')},
                                          {"before.txt", "before\r\n"},
                                          {"after.txt", ""},
                                          {"saver.ico", "ICON"},
                                          {"back.jpg", "JPEG"}};
    EXPECT_EQ(test::ListFolder(folder), expected);
    EXPECT_EQ(FileText(Temp("license.txt")), "mine");
    EXPECT_EQ(ReadPackageString(*loaded.packageStream), "My Saver.scr");

    // Others may still read and write the running program's file.
    const UniqueFile other(CreateFileA(setup.c_str(), GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                       nullptr));
    EXPECT_TRUE(other);
}

// The folder's permissions as SDDL text: its owner's, and its access list.
std::string Permissions(const std::string& path) {
    DWORD size = 0;
    GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<uint8_t> descriptor(size);
    if (!GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size))
        return "?";
    LPSTR text = nullptr;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor.data(), SDDL_REVISION_1,
                                                              DACL_SECURITY_INFORMATION, &text, nullptr))
        return "?";
    const LocalMemory<char> owned(text);
    return text;
}

// Each run's folder has a name of its own, and nobody but administrators and the system is let in, however
// open the temporary folder is. (Windows keeps the folder's access list as made; Wine keeps only what the
// Unix permission bits can say, which is enough to see that the world and the users are shut out.)
TEST_F(Startup, TheDocumentFolderIsFreshAndShutToEveryoneElse) {
    const std::string setup = Setup(BuildSetup(StubBytes(), Sample()));
    const std::optional<SetupContext> first = StartUp(setup);
    const std::optional<SetupContext> second = StartUp(setup);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->documentFolder.Path(), second->documentFolder.Path());

    const std::string open = Temp("open");
    CreateDirectoryA(open.c_str(), nullptr);
    EXPECT_NE(Permissions(open).find(";WD)"), std::string::npos) << "a plain folder lets everyone read";
    const std::string permissions = Permissions(first->documentFolder.Path());
    for (const char* others : {";WD)", ";BU)", ";AU)", ";IU)"})
        EXPECT_EQ(permissions.find(others), std::string::npos) << permissions;
    EXPECT_NE(permissions.find(";SY)"), std::string::npos) << permissions;
}

TEST_F(Startup, WritesOnlyTheAnnouncedDocuments) {
    PackageDescription d = Sample();
    d.header.LicenseFile = d.header.AfterFile = "";
    d.header.HasBackgroundImage = 0; // the picture keeps its name but has no record
    d.documents.erase(Document::License);
    d.documents.erase(Document::After);
    d.documents.erase(Document::Picture);
    WriteFileBytes(Temp("back.jpg"), {'o', 'l', 'd'});

    const std::optional<SetupContext> started = StartUp(Setup(BuildSetup(StubBytes(), d)));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->installData, d.header);
    EXPECT_EQ(test::ListFolder(started->documentFolder.Path()),
              (test::FolderListing{{"before.txt", "before\r\n"}, {"saver.ico", "ICON"}}));
    EXPECT_EQ(FileText(Temp("back.jpg")), "old");
    EXPECT_EQ(ReadPackageString(*started->packageStream), "My Saver.scr");
}

TEST_F(Startup, WithoutMagicOrWithoutDocumentsNothingIsWritten) {
    EXPECT_FALSE(OpenPackage(Setup(StubBytes())));
    EXPECT_FALSE(StartUp(Setup(StubBytes())));
    EXPECT_TRUE(TempIsEmpty());

    PackageDescription bare;
    bare.header.Title = "My Saver";
    bare.files.push_back({"My Saver.scr", PackageContent::Bytes("MZ")});
    const std::optional<SetupContext> started = StartUp(Setup(BuildSetup(StubBytes(), bare)));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->documentFolder.Path(), "");
    EXPECT_TRUE(TempIsEmpty());
}

TEST_F(Startup, FailuresBeforeTheLoopCarryTheirMessages) {
    EXPECT_THROW(
        {
            try {
                OpenPackage(scratch_ / "missing.exe");
            } catch (const EFOpenError& e) {
                EXPECT_EQ(e.Message(), "Cannot open file " + scratch_ / "missing.exe");
                throw;
            }
        },
        EFOpenError);

    // Damage is found before anything is written.
    PackageBytes cut(StubBytes());
    PackageDescription d = Sample();
    d.header.LicenseFile = "license.txt";
    cut.Header(d.header).Int(20000).Raw("only the start").EndMarker().Trailer();
    EXPECT_THROW(OpenPackage(Setup(cut.Data())), EPackageDamaged);
    EXPECT_TRUE(TempIsEmpty());

    // The document folder cannot be made: the temporary folder is a file.
    std::optional<OpenedPackage> package = OpenPackage(Setup(BuildSetup(StubBytes(), Sample())));
    ASSERT_TRUE(package);
    SetupContext setup = LoadSetup(std::move(*package));
    setup.tempDir = Temp("a-file");
    WriteFileBytes(setup.tempDir, {'x'});
    try {
        WriteDocuments(setup);
        ADD_FAILURE();
    } catch (const EFCreateError& e) {
        EXPECT_TRUE(e.Message().starts_with("Cannot create file " + setup.tempDir + "\\setup-"))
            << e.Message();
    }

    // A document that cannot be created: its name is longer than a file system takes (255), and with the
    // temporary folder its path is longer than Windows' 260 characters. The one written before it goes
    // with the context, as on every way out of start-up.
    PackageDescription longNames = Sample();
    longNames.header.BeforeFile = std::string(300, 'b') + ".txt";
    const std::string longTemp = Temp(std::string(200 - temp_.size(), 't'));
    CreateDirectoryA(longTemp.c_str(), nullptr);
    SetEnvironmentVariableA("TMP", longTemp.c_str());
    EXPECT_THROW(StartUp(Setup(BuildSetup(StubBytes(), longNames))), EFCreateError);
    EXPECT_EQ(test::ListFolder(longTemp), test::FolderListing{});
}

TEST_F(Startup, RunningExecutablePathIsThisProgram) {
    const std::string path = RunningExecutablePath();
    EXPECT_TRUE(path.ends_with("win_startup_test.exe")) << path;
    EXPECT_TRUE(Exists(path));
}
