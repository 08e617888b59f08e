// Peer benchmark (not a test; scripts/bench-peer runs it): our setup program against an NSIS installer
// of the same files, shortcuts and uninstall entry, side by side under Wine. Prints one table: stub
// size, start-up to the first window, install time and throughput for 64 MiB in four files, peak memory
// for 1 MiB and 256 MiB packages, with the ratio ours / NSIS.
// Usage: bench_peer <data folder> <our stub size> <NSIS stub size>
// The data folder holds, for N in 1, 64 and 256, the four files dataN\bench1.bin .. bench4.bin and
// nsis-N.exe, the NSIS installer of exactly those files.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "globe/UnitGlobe.h"
#include "tests/driver/Process.h"
#include "tests/driver/WindowQuery.h"
#include "tests/support/Median.h"
#include "tests/support/SetupProgram.h"
#include "tests/support/WizardRun.h"

using namespace ss;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kTitle = "Bench Saver";
constexpr int kStartupRounds = 5;

// Peak working set so far; the peak only grows, so the last reading before the end is the peak.

// Milliseconds from process start to its first visible top-level window; the program is ended then.
double StartupMs(const std::string& program) {
    const auto start = Clock::now();
    drive::Process process = drive::Process::Start(program);
    while (drive::VisibleTopLevelWindows(process.Id()).empty()) {
        if (!process.Running()) throw std::runtime_error(program + " ended without a window");
        if (Clock::now() - start > std::chrono::seconds(30))
            throw std::runtime_error(program + " showed no window");
        Sleep(1);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    process.Kill();
    process.WaitForExit(std::chrono::seconds(10));
    return ms;
}

struct Install {
    double seconds = 0; // the copying: ours from Install to the next page, NSIS the whole silent run
    double peakMiB = 0;
};

PackageDescription OurPackage(const fs::path& data) {
    PackageDescription d;
    d.header.Title = kTitle;
    d.header.Url = "http://example.org/";
    d.header.CreateStartMenuGroup = d.header.CreateWebLink = d.header.CreateUninstallLink = 1;
    d.header.CreateConfigureLink = d.header.CreateRunLink = 1;
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "bench" + std::to_string(i) + ".bin";
        d.files.push_back({name, PackageContent::File((data / name).string())});
    }
    return d;
}

void RemoveInstalledFiles() {
    for (int i = 1; i <= 4; ++i) fs::remove(GetSystemDir() + "\\bench" + std::to_string(i) + ".bin");
    fs::remove(GetSystemDir() + "\\" + kTitle + ".log");
}

Install InstallOurs(const fs::path& data, const std::string& setup) {
    const PackageDescription description = OurPackage(data);
    e2e::MakeSetup(setup, description);
    const e2e::MeasuredInstall measured = e2e::InstallThroughWizard(setup, description.header);
    const Install install{measured.seconds, measured.peakMiB};
    fs::remove(setup);
    RemoveInstalledFiles();
    return install;
}

Install InstallNsis(const std::string& installer) {
    const auto start = Clock::now();
    drive::Process process = drive::Process::Start(installer, {"/S", {}});
    Install install;
    for (;;) {
        install.peakMiB = std::max(install.peakMiB, e2e::PeakWorkingSetMiB(process.Id()));
        if (const auto code = process.WaitForExit(std::chrono::milliseconds(5))) {
            if (*code != 0) throw std::runtime_error(installer + " failed");
            break;
        }
    }
    install.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    RemoveInstalledFiles();
    return install;
}

void Row(const char* figure, const char* unit, double ours, double nsis) {
    std::printf("| %-44s | %12.2f | %12.2f | %10.2f |\n", (std::string(figure) + " (" + unit + ")").c_str(),
                ours, nsis, nsis != 0 ? ours / nsis : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_peer <data folder> <our stub size> <NSIS stub size>\n");
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        const auto nsis = [&](int mib) {
            return (folder / ("nsis-" + std::to_string(mib) + ".exe")).string();
        };
        const auto data = [&](int mib) { return folder / ("data" + std::to_string(mib)); };
        const std::string ourSetup = (folder / "setup.exe").string();

        std::vector<double> oursStartup, nsisStartup;
        e2e::MakeSetup(ourSetup, OurPackage(data(1)));
        for (int i = 0; i < kStartupRounds; ++i) {
            oursStartup.push_back(StartupMs(ourSetup));
            nsisStartup.push_back(StartupMs(nsis(1)));
        }
        const Install ours64 = InstallOurs(data(64), ourSetup), nsis64 = InstallNsis(nsis(64));
        const Install ours1 = InstallOurs(data(1), ourSetup), nsis1 = InstallNsis(nsis(1));
        const Install ours256 = InstallOurs(data(256), ourSetup), nsis256 = InstallNsis(nsis(256));

        std::printf("| %-44s | %12s | %12s | %10s |\n", "figure", "ours", "NSIS", "ours/NSIS");
        std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(14, '-').c_str(),
                    std::string(14, '-').c_str(), std::string(12, '-').c_str());
        Row("stub size", "KiB", std::stod(argv[2]) / 1024, std::stod(argv[3]) / 1024);
        Row("start-up to the first window, median", "ms", test::Median(oursStartup),
            test::Median(nsisStartup));
        Row("install 64 MiB in 4 files", "s", ours64.seconds, nsis64.seconds);
        Row("throughput, 64 MiB", "MiB/s", 64 / ours64.seconds, 64 / nsis64.seconds);
        Row("peak memory, 1 MiB package", "MiB", ours1.peakMiB, nsis1.peakMiB);
        Row("peak memory, 64 MiB package", "MiB", ours64.peakMiB, nsis64.peakMiB);
        Row("peak memory, 256 MiB package", "MiB", ours256.peakMiB, nsis256.peakMiB);
        std::printf(
            "\nOur install time is the run alone (Install clicked to the next page, through the wizard);\n"
            "NSIS's is its whole silent run (/S), start-up included. Our first window is the start\n"
            "question, NSIS's its first page.\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_peer: %s\n", e.what());
        return 1;
    }
}
