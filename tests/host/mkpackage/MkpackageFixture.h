#pragma once
// A scratch folder with files to name in manifests, and mkpackage run as a command.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/mkpackage/Manifest.h"

namespace ss::test {

class MkpackageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("ss-mkpackage-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "out");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Write(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    void Write(const std::string& name, const std::vector<uint8_t>& content) const {
        Write(name, std::string(content.begin(), content.end()));
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // A path in single quotes for the shell.
    std::string Arg(const std::string& name) const { return "'" + Path(name) + "'"; }

    Manifest Parse(const std::string& text) const { return ParseManifest(text, dir_, "m.txt"); }

    // Runs mkpackage; returns the exit code and fills `output` with stdout and stderr.
    int Run(const std::string& args, std::string& output) const {
        const std::string command = std::string("'") + MKPACKAGE_PATH + "' " + args + " 2>&1";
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

    std::filesystem::path dir_;
};

} // namespace ss::test
