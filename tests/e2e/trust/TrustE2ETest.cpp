// The real Install.exe under Wine, as a downloaded setup program meets the world: a damaged package writes
// nothing at all, a sound one writes only to the temporary folder, DLLs planted beside it are never
// loaded, and a signed copy starts exactly like the unsigned one.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/trust/DecoyNames.h"
#include "tests/e2e/trust/FileTree.h"
#include "tests/e2e/trust/SetupRun.h"
#include "tests/e2e/trust/TrustSamples.h"

using namespace ss;
using namespace ss::test;
namespace fs = std::filesystem;

namespace {

const std::string kInstallExe = WindowsPath(SS_INSTALL_EXE);
const std::string kTrustBin = WindowsPath(SS_TRUST_BIN);

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names of the files in a folder, with their contents.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) contents[entry.path().filename().string()] = FileText(entry.path());
    return contents;
}

// A work folder of its own: `setup` for the programs, `temp` as their temporary folder.
class TrustRun : public testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        work_ = fs::path(temp) / ("ss-trust-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(work_);
        fs::create_directories(Setups());
        fs::create_directories(Temp());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(work_, ignored);
    }

    fs::path Setups() const { return work_ / "setup"; }
    fs::path Temp() const { return work_ / "temp"; }

    std::string WriteSetup(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const fs::path path = Setups() / name;
        WriteFileBytes(path.string(), bytes);
        return path.string();
    }

    // Drive C: and the work folder, without the program's temporary folder.
    FileTree Snapshot() const { return SnapshotFiles({"C:\\", work_}, {Temp()}); }

    RunResult Run(const std::string& program, std::vector<std::pair<std::string, std::string>> environment = {}) const {
        return RunDeclining(program, Temp().string(), std::move(environment));
    }

    fs::path work_;
};

std::vector<uint8_t> Stub() {
    return ReadFileBytes(kInstallExe);
}

} // namespace

TEST_F(TrustRun, SoundPackageWritesOnlyItsDocumentsToTheTemporaryFolder) {
    const std::string setup = WriteSetup("setup.exe", BuildSetup(Stub(), SoundPackage()));
    const FileTree before = Snapshot();
    const RunResult run = Run(setup);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(Differences(before, Snapshot()), std::vector<std::string>{});
    const std::map<std::string, std::string> expected = {
        {"trust-license.txt", std::string(3000, 'L') + "\r\n"},
        {"trust-before.txt", "Before installing.\r\n"},
        {"trust-after.txt", "After installing.\r\n"},
    };
    EXPECT_EQ(FolderContents(Temp()), expected);
}

TEST_F(TrustRun, DamagedPackageIsReportedAndWritesNothingAtAll) {
    const std::vector<uint8_t> stub = Stub();
    for (const DamagedCase& c : DamagedCases()) {
        const std::string setup = WriteSetup("damaged.exe", c.build(stub));
        const FileTree before = Snapshot();
        const FileTree tempBefore = SnapshotFiles({Temp()}, {});
        const RunResult run = Run(setup);
        EXPECT_FALSE(run.timedOut) << c.name;
        EXPECT_EQ(run.exitCode, 1u) << c.name;
        EXPECT_EQ(run.windows, std::vector<std::string>{"Application Error"}) << c.name;
        EXPECT_EQ(Differences(before, Snapshot()), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(Differences(tempBefore, SnapshotFiles({Temp()}, {})), std::vector<std::string>{}) << c.name;
        fs::remove(setup);
    }
}

TEST_F(TrustRun, DllsPlantedBesideTheSetupProgramAreNeverLoaded) {
    const fs::path marks = work_ / "marks";
    fs::create_directories(marks);
    for (const char* name : kDecoyNames)
        fs::copy_file(fs::path(kTrustBin) / "decoys" / name, Setups() / name);
    fs::copy_file(fs::path(kTrustBin) / "decoy_probe.exe", Setups() / "decoy_probe.exe");
    const std::string setup = WriteSetup("setup.exe", BuildSetup(Stub(), SoundPackage()));

    // Wine prefers its own builtin DLLs; ask it to take a native one wherever the program's search finds it,
    // as Windows does for every DLL that is not a known DLL.
    std::string overrides = "mscoree,mshtml=";
    for (const char* name : kDecoyNames) overrides += std::string(";") + fs::path(name).stem().string() + "=n,b";
    const std::vector<std::pair<std::string, std::string>> environment = {{"SS_DECOY_MARKS", marks.string()},
                                                                          {"WINEDLLOVERRIDES", overrides}};
    const auto loaded = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(marks)) names.push_back(entry.path().filename().string());
        return names;
    };

    // The control: the careless program does load the decoys from its folder.
    const RunResult probe = Run((Setups() / "decoy_probe.exe").string(), environment);
    EXPECT_EQ(probe.exitCode, 0u);
    const std::vector<std::string> loadable = loaded();
    EXPECT_NE(std::find(loadable.begin(), loadable.end(), "version.dll.loaded"), loadable.end());
    std::cout << "decoys the unprotected probe loaded: " << loadable.size() << " of " << std::size(kDecoyNames)
              << "\n";
    for (const auto& entry : fs::directory_iterator(marks)) fs::remove(entry.path());

    // The setup program runs to its start question and on through its clean-up.
    const RunResult run = Run(setup, environment);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(loaded(), std::vector<std::string>{});
}

// Run by signed-setup.sh, which makes the two setup programs and signs one of them with osslsigncode.
TEST_F(TrustRun, SignedSetupStartsAndExtractsLikeTheUnsigned) {
    const char* folder = std::getenv("SS_SIGNED_SETUPS");
    if (!folder) GTEST_SKIP() << "SS_SIGNED_SETUPS is set by signed-setup.sh";
    struct Outcome {
        RunResult run;
        std::map<std::string, std::string> temp;
        std::vector<std::string> changes;
    };
    const auto outcome = [&](const std::string& name) {
        fs::remove_all(Temp());
        fs::create_directories(Temp());
        const FileTree before = Snapshot();
        Outcome o{Run((fs::path(folder) / name).string()), FolderContents(Temp()), {}};
        o.changes = Differences(before, Snapshot());
        return o;
    };
    const Outcome plain = outcome("setup.exe");
    const Outcome signed_ = outcome("setup-signed.exe");
    EXPECT_FALSE(signed_.run.timedOut);
    EXPECT_EQ(signed_.run.exitCode, 0u);
    EXPECT_EQ(signed_.run.exitCode, plain.run.exitCode);
    EXPECT_EQ(signed_.run.windows, plain.run.windows);
    EXPECT_EQ(signed_.temp.size(), 3u);
    EXPECT_EQ(signed_.temp, plain.temp);
    EXPECT_EQ(signed_.changes, std::vector<std::string>{});
}
