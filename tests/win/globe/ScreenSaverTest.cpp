#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "globe/UnitGlobe.h"
#include "tests/win/globe/ScratchFolder.h"

namespace {

std::string BesideThisProgram(const std::string& name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return (std::filesystem::path(path).parent_path() / name).string();
}

// Our recorder in place of the system directory's rundll32.exe (where a 32-bit process finds it, which
// is what GetSystemDirectoryA names for it), the original put back afterwards. Wine prefers its
// built-in programs to files in the system directory; its load-order setting makes it take the file.
class StandInRundll {
  public:
    explicit StandInRundll(const ScratchFolder& folder)
        : system_(ss::GetSystemDir() + "\\rundll32.exe"), backup_(folder / "rundll32.original") {
        EXPECT_TRUE(CopyFileA(system_.c_str(), backup_.c_str(), TRUE));
        EXPECT_TRUE(CopyFileA(BesideThisProgram("ss_rundll_recorder.exe").c_str(), system_.c_str(), FALSE));
        EXPECT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kOverrides, "rundll32.exe", REG_SZ, "native", 7),
                  ERROR_SUCCESS);
    }
    ~StandInRundll() {
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kOverrides, "rundll32.exe");
        CopyFileA(backup_.c_str(), system_.c_str(), FALSE);
    }
    StandInRundll(const StandInRundll&) = delete;
    StandInRundll& operator=(const StandInRundll&) = delete;

    const std::string& SystemCopy() const { return system_; }

  private:
    static constexpr const char* kOverrides = "Software\\Wine\\DllOverrides";
    std::string system_, backup_;
};

struct Launch {
    std::string program, arguments;
    int show = -1;
};

class InstallScreenSaver : public testing::Test {
  protected:
    void SetUp() override { SetEnvironmentVariableA("SS_RUNDLL_RECORD", record_.c_str()); }
    void TearDown() override { SetEnvironmentVariableA("SS_RUNDLL_RECORD", nullptr); }

    // The hand-over does not wait; the recorder is waited for here, for at most half a minute.
    Launch Recorded() {
        for (int i = 0; i < 300 && !ss::FileFound(record_); ++i)
            Sleep(100);
        std::ifstream in(record_);
        Launch launch;
        std::string show;
        std::getline(in, launch.program);
        std::getline(in, launch.arguments);
        std::getline(in, show);
        if (!show.empty())
            launch.show = std::stoi(show);
        DeleteFileA(record_.c_str());
        return launch;
    }

    ScratchFolder folder_{"screensaver"};
    StandInRundll rundll_{folder_};
    std::string record_ = folder_ / "launch.txt";
};

TEST_F(InstallScreenSaver, PathWithBlanksIsHandedOverInItsShortForm) {
    std::filesystem::create_directory(folder_ / "Long Folder Name");
    const std::string saver = folder_ / "Long Folder Name\\My Long Saver.scr";
    folder_.WriteFile("Long Folder Name\\My Long Saver.scr");
    char shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameA(saver.c_str(), shortPath, MAX_PATH), 0u);
    ASSERT_EQ(std::string(shortPath).find(' '), std::string::npos) << shortPath;

    ss::InstallScreenSaver(saver);

    const Launch launch = Recorded();
    EXPECT_EQ(_stricmp(launch.program.c_str(), rundll_.SystemCopy().c_str()), 0) << launch.program;
    EXPECT_EQ(launch.arguments, std::string("desk.cpl,InstallScreenSaver ") + shortPath);
    EXPECT_EQ(launch.show, SW_HIDE);
}

TEST_F(InstallScreenSaver, PathWithoutShortFormIsPassedAsGiven) {
    const std::string missing = folder_ / "Not There\\Gone Saver.scr";
    ss::InstallScreenSaver(missing);

    const Launch launch = Recorded();
    EXPECT_EQ(_stricmp(launch.program.c_str(), rundll_.SystemCopy().c_str()), 0) << launch.program;
    EXPECT_EQ(launch.arguments, "desk.cpl,InstallScreenSaver " + missing);
}

} // namespace
