#pragma once
// The installation run in-process on real files: scratch system and temp folders, a setup program made by
// the package writer and opened as the run's package stream, a view that records what the wizard would
// show, and the real shell except for the Explorer window, which is only noted.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "globe/UnitGlobe.h"
#include "install/run/InstallRun.h"
#include "install/package/PackageDocuments.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "install/run/InstallShell.h"
#include "platform/core/Exception.h"
#include "platform/core/Stream.h"
#include "platform/system/ComApartment.h"
#include "platform/system/DllSearch.h"
#include "platform/system/Handles.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ShellLinkReader.h"
#include "tools/packagewriter/PackageBytes.h"
#include "tools/packagewriter/PackageWriter.h"

namespace installrun {

using ss::test::Exists;
using ss::test::FileText;
using ss::test::Pattern;
using ss::test::ReadShortcut;
using ss::test::ShortcutFields;
using ss::test::WriteTextFile;

using Lines = std::vector<std::string>;

// Every call of the run on the wizard, in order: "disable", "messages", "range <n>", "file <path>",
// "advance <n>".
class RecordingView : public ss::InstallRunView {
public:
    void DisableButtons() override { events.push_back("disable"); }
    void ShowFileName(const std::string& path) override { events.push_back("file " + path); }
    void SetProgressRange(int32_t maximum) override {
        events.push_back("range " + std::to_string(maximum));
        this->maximum = maximum;
        position = 0;
    }
    void AdvanceProgress(int32_t by) override {
        events.push_back("advance " + std::to_string(by));
        position += by;
    }
    // Forgets what an earlier run recorded; the hook stays.
    void Reset() {
        events.clear();
        maximum = -1;
        position = 0;
    }
    void ProcessMessages() override {
        events.push_back("messages");
        if (onMessages) onMessages();
    }

    Lines events;
    int64_t maximum = -1;
    int64_t position = 0;
    std::function<void()> onMessages;
};

// The real shell, but the Explorer window is only noted, and the address of the web shortcut too (the
// shell-link object keeps a URL in its own way).
class RecordingShell : public ss::WindowsShell {
public:
    void OpenFolder(const std::string& path) override { opened.push_back(path); }
    void CreateLink(const std::string& target, const std::string& arguments, const std::string& linkFile,
                    const std::string& description, int32_t iconIndex) override {
        if (!failingLink.empty() && linkFile.find(failingLink) != std::string::npos)
            throw ss::Exception("Class not registered");
        WindowsShell::CreateLink(target, arguments, linkFile, description, iconIndex);
    }
    void CreateUrlLink(const std::string& url, const std::string& linkFile,
                       const std::string& description) override {
        urls.push_back(url);
        WindowsShell::CreateUrlLink(url, linkFile, description);
    }

    Lines opened;
    Lines urls;
    // A program shortcut whose file name contains this raises, as when the shell-link object cannot be
    // made.
    std::string failingLink;
};

// What a test installs: the header, the documents it announces and the install files.
struct Package {
    ss::TInstallData header;
    std::map<ss::Document, std::string> documents;
    std::vector<std::pair<std::string, std::string>> files;
};

inline const char* const kTitle = "Run Test Saver";

// The header every test starts from: everything off, no documents.
inline Package PlainPackage() {
    Package package;
    package.header.Title = kTitle;
    package.header.DesktopLinkName = std::string(kTitle) + " Desktop";
    return package;
}

class InstallRunTest : public testing::Test {
protected:
    void SetUp() override {
        ss::RestrictDllSearchToSystemDirectory();
        std::filesystem::create_directories(System(""));
        std::filesystem::create_directories(Temp(""));
        systemDir_ = root_ / "system";
        tempDir_ = root_ / "temp";
        group_ = ss::GetProgramsDir() + "\\" + kTitle;
        desktopLink_ = ss::GetDesktopDir() + "\\" + kTitle + " Desktop.lnk";
        RemoveShellItems();
    }
    void TearDown() override {
        stream_.reset();
        RemoveShellItems();
    }
    // The group and the desktop shortcut of an earlier test. In a new Wine prefix the shell may still
    // hold the new group folder open for a moment, so the removal is tried again for up to a second.
    void RemoveShellItems() const {
        std::error_code ignored;
        for (int tries = 0; tries < 20; ++tries, Sleep(50)) {
            std::filesystem::remove_all(group_, ignored);
            std::filesystem::remove(desktopLink_, ignored);
            if (!std::filesystem::exists(group_) && !std::filesystem::exists(desktopLink_)) return;
        }
    }

    // The shell may still read a file of an earlier run for a moment (the icon of a new shortcut); a copy
    // over it would then be skipped, as the installation skips any copy it cannot make.
    static void WaitUntilUnused(const std::string& path) {
        for (int tries = 0; tries < 40; ++tries, Sleep(50))
            if (ss::UniqueFile(
                    CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)))
                return;
    }

    std::string System(const std::string& name) const { return root_ / ("system\\" + name); }
    std::string Temp(const std::string& name) const { return root_ / ("temp\\" + name); }
    std::string Group(const std::string& name) const { return group_ + "\\" + name; }

    // Writes the setup program, puts the documents into tempDir_ as start-up would, opens the program as
    // the package stream at the first install file record and runs the installation.
    void Run(const Package& package) {
        ss::PackageDescription description;
        description.header = package.header;
        for (const auto& [document, content] : package.documents) {
            description.documents[document] = ss::PackageContent::Bytes(content);
            WriteTextFile(Temp(ss::DocumentFileName(package.header, document)), content);
        }
        for (const auto& [name, content] : package.files)
            description.files.push_back({name, ss::PackageContent::Bytes(content)});
        const std::string setup = root_ / ("setup" + std::to_string(++setups_) + ".exe");
        ss::WriteFileBytes(setup, ss::BuildSetup(std::vector<uint8_t>(512, 'M'), description));

        stream_ = std::make_unique<ss::FileStream>(setup, ss::FileMode::OpenReadShareAll);
        const auto location = ss::LocatePackage(*stream_);
        ASSERT_TRUE(location);
        start_ = ss::ValidatePackage(*stream_, *location).firstInstallFile;
        stream_->SetPosition(start_);
        data_ = package.header;
        RunOn(*stream_, package.documents.contains(ss::Document::Before),
              package.documents.contains(ss::Document::After));
    }

    void RunOn(ss::Stream& stream, bool hasBefore = false, bool hasAfter = false) {
        view_.Reset();
        shell_.opened.clear();
        shell_.urls.clear();
        ss::RunInstallation({stream, data_, systemDir_, tempDir_, hasBefore, hasAfter}, view_, shell_);
    }

    // The install log's lines; every line, the last included, ends with CR LF.
    Lines Log() const {
        const std::string text = FileText(System(std::string(kTitle) + ".log"));
        Lines lines;
        size_t start = 0;
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "the log does not end with CR LF";
        return lines;
    }

    Lines Advances() const {
        Lines advances;
        for (const std::string& event : view_.events)
            if (event.starts_with("advance ")) advances.push_back(event.substr(8));
        return advances;
    }

    ss::ComApartment apartment_;
    ss::test::ScratchFolder root_{"installrun"};
    std::string group_, desktopLink_;
    std::string systemDir_, tempDir_; // what start-up would have found
    int setups_ = 0;
    std::unique_ptr<ss::FileStream> stream_;
    int64_t start_ = 0; // the first install file record
    ss::TInstallData data_;
    RecordingView view_;
    RecordingShell shell_;
};

} // namespace installrun
