#pragma once
// A scratch folder with files to name in manifests, and mkpackage run as a command.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/PeImage.h"
#include "tests/support/ScratchFolder.h"
#include "tools/mkpackage/Manifest.h"

namespace ss::test {

inline constexpr uint16_t kWindowedSubsystem = 2;

// A stub mkpackage builds on, as small as it gets: a windowed program with one section of resources that
// holds the version information's String entry OriginalFilename = Install.exe.
inline std::vector<uint8_t> TestStub(PeKind kind = PeKind::Pe32Plus, size_t bodySize = 301) {
    std::vector<uint8_t> image = MinimalPe(kind, bodySize + 120);
    const size_t section = kOptionalHeader + (kind == PeKind::Pe32 ? 224 : 240), resources = section + 40;
    std::u16string entry = u"OriginalFilename";
    entry += u'\0';
    entry += u"Install.exe";
    entry += u'\0';
    const auto length = static_cast<uint32_t>(6 + entry.size() * 2);
    Put16(image, kPeHeader + 6, 1);
    Put16(image, kOptionalHeader + 68, kWindowedSubsystem);
    std::memcpy(&image[section], ".rsrc", 5);
    Put32(image, section + 12, 0x1000);
    Put32(image, section + 16, length);
    Put32(image, section + 20, static_cast<uint32_t>(resources));
    Put32(image, DirectoryCountAt(kind) + 4 + 16, 0x1000);
    Put32(image, DirectoryCountAt(kind) + 4 + 20, length);
    Put16(image, resources, static_cast<uint16_t>(length));
    Put16(image, resources + 2, 12);
    Put16(image, resources + 4, 1);
    for (size_t i = 0; i < entry.size(); ++i) Put16(image, resources + 6 + 2 * i, entry[i]);
    return image;
}

class MkpackageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("mkpackage");
        dir_ = folder_->Path();
        std::filesystem::create_directories(dir_ / "out");
    }
    void TearDown() override { folder_.reset(); }

    void Write(const std::string& name, const std::string& content) const {
        WriteTextFile(Path(name), content);
    }
    void Write(const std::string& name, const std::vector<uint8_t>& content) const {
        Write(name, std::string(content.begin(), content.end()));
    }
    std::string Read(const std::string& name) const { return FileText(Path(name)); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // A path in single quotes for the shell.
    std::string Arg(const std::string& name) const { return "'" + Path(name) + "'"; }

    Manifest Parse(const std::string& text) const { return ParseManifest(text, dir_, "m.txt"); }

    // Runs mkpackage after the shell commands `before`; returns the exit code and fills `output` with
    // stdout and stderr.
    int Run(const std::string& args, std::string& output, const std::string& before = "") const {
        return RunProgram(before + std::string("'") + MKPACKAGE_PATH + "' " + args, output);
    }

    // Runs a command line; the same for any command.
    int RunProgram(const std::string& commandLine, std::string& output) const {
        const std::string command = commandLine + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        output.clear();
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The names in a folder of the scratch folder, sorted.
    std::vector<std::string> Entries(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_ / folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::optional<ScratchFolder> folder_;
    std::filesystem::path dir_;
};

} // namespace ss::test
