// Install benchmark (not a test; scripts/bench runs it): packages installed through the real wizard of
// Install.exe. Prints the wall time of the installation run, its throughput, the ceiling that the
// mandated 1 ms pauses allow and the ratio between the two, and the peak memory of Install.exe.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "globe/UnitGlobe.h"
#include "install/package/PackageReaders.h"
#include "install/run/TimerResolution.h"
#include "platform/core/Stream.h"
#include "platform/system/Handles.h"
#include "tests/support/Median.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SetupProgram.h"
#include "tests/support/WizardRun.h"

using namespace ss;

namespace {

constexpr int64_t kMiB = 1024 * 1024;
constexpr int kFiles = 4;
const char* const kTitle = "Bench Saver";

// The mean length of Sleep(1), with or without the 1 ms timer period the run asks for.
double MeasuredPauseMs(bool fineTimer) {
    std::optional<TimerResolution> timer;
    if (fineTimer) timer.emplace();
    constexpr int kPauses = 500;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPauses; ++i) Sleep(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           kPauses;
}

// The floor under the run: the mean turn of a bare copy loop that does what every chunk of the run must,
// a 16 KiB read and write, the pause and one question to the message queue, from a thread that has a
// window as the wizard's thread has. Under Wine the question is a round trip to the server.
double MeasuredLoopTurnMs() {
    const test::ScratchFolder folder("loop");
    constexpr int kTurns = 500;
    std::vector<uint8_t> chunk(kPackageCopyChunk, 0x5A);
    {
        FileStream source(folder / "source.bin", FileMode::CreateExclusive);
        for (int i = 0; i < kTurns; ++i) source.WriteBuffer(chunk.data(), kPackageCopyChunk);
    }
    struct WindowDestroyer {
        void operator()(HWND window) const noexcept { DestroyWindow(window); }
    };
    const HandleOwner<HWND, WindowDestroyer> window(
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    FileStream source(folder / "source.bin", FileMode::OpenReadDenyWrite);
    FileStream target(folder / "target.bin", FileMode::CreateExclusive);
    const TimerResolution timer;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTurns; ++i) {
        source.ReadBuffer(chunk.data(), kPackageCopyChunk);
        target.WriteBuffer(chunk.data(), kPackageCopyChunk);
        Sleep(1);
        GetQueueStatus(QS_ALLINPUT | QS_ALLPOSTMESSAGE);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
           kTurns;
}

// A data file written in 1 MiB pieces, so that not even the benchmark holds a whole file.
void WriteDataFile(const std::string& path, int64_t size, unsigned seed) {
    FileStream file(path, FileMode::CreateExclusive);
    std::vector<uint8_t> piece(static_cast<size_t>(std::min(size, kMiB)));
    for (int64_t done = 0; done < size;) {
        const auto count = static_cast<int32_t>(std::min<int64_t>(size - done, kMiB));
        for (int32_t i = 0; i < count; ++i)
            piece[static_cast<size_t>(i)] = static_cast<uint8_t>(done + i + seed);
        file.WriteBuffer(piece.data(), count);
        done += count;
    }
}

// Installs a package of `size` bytes in four files through the wizard, from the start question to Finish.
e2e::MeasuredInstall InstallPackage(int64_t size) {
    const test::ScratchFolder folder("bench");
    PackageDescription description;
    description.header.Title = kTitle;
    for (int i = 1; i <= kFiles; ++i) {
        const std::string name = "bench" + std::to_string(i) + ".bin";
        WriteDataFile(folder / name, size / kFiles, static_cast<unsigned>(i));
        description.files.push_back({name, PackageContent::File(folder / name)});
    }
    const std::string setup = folder / "setup.exe";
    e2e::MakeSetup(setup, description);
    for (const InstallFile& file : description.files) std::filesystem::remove(folder / file.name);

    const e2e::MeasuredInstall measurement = e2e::InstallThroughWizard(setup, description.header);

    const std::string system = GetSystemDir();
    for (const InstallFile& file : description.files) std::filesystem::remove(system + "\\" + file.name);
    std::filesystem::remove(system + "\\" + kTitle + ".log");
    return measurement;
}

} // namespace

int main() {
    try {
        const double coarsePause = MeasuredPauseMs(false);
        std::printf("Sleep(1): %.3f ms with the 1 ms timer period, %.3f ms without\n\n",
                    MeasuredPauseMs(true), coarsePause);

        // Several runs, each against the pauses measured just before it: the host's own pace drifts by
        // more than the figure's margin from one minute to the next.
        constexpr int kRuns = 5;
        constexpr int64_t kBenchSize = 64 * kMiB;
        const int64_t chunks = kBenchSize / kPackageCopyChunk;
        std::printf("64 MiB in %d files through the wizard (%lld chunks of 16 KiB, a pause after every chunk "
                    "and every file), %d runs:\n",
                    kFiles, static_cast<long long>(chunks), kRuns);
        std::vector<double> ratios, loopRatios;
        double peakMiB = 0;
        for (int i = 1; i <= kRuns; ++i) {
            const double pause = MeasuredPauseMs(true);
            const double loopRatio = pause / MeasuredLoopTurnMs();
            const e2e::MeasuredInstall run = InstallPackage(kBenchSize);
            const double floorSeconds = static_cast<double>(chunks + kFiles) * pause / 1000;
            const double throughput = static_cast<double>(kBenchSize) / kMiB / run.seconds;
            ratios.push_back(floorSeconds / run.seconds);
            loopRatios.push_back(loopRatio);
            peakMiB = std::max(peakMiB, run.peakMiB);
            std::printf("  run %d: %.2f s, %.1f MiB/s; ceiling of the pauses %lld x %.3f ms = %.2f s; "
                        "throughput / ceiling %.2f (a bare loop: %.2f)\n",
                        i, run.seconds, throughput, static_cast<long long>(chunks + kFiles), pause,
                        floorSeconds, ratios.back(), loopRatio);
        }
        std::printf("  throughput / ceiling: %.2f, the median of %d runs (%.2f to %.2f)\n",
                    test::Median(ratios), kRuns, *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
        std::printf("  a bare loop of read, write, pause and queue question against its pauses: %.2f, the "
                    "median (%.2f to %.2f)\n\n",
                    test::Median(loopRatios), *std::min_element(loopRatios.begin(), loopRatios.end()),
                    *std::max_element(loopRatios.begin(), loopRatios.end()));

        std::printf("Peak memory of Install.exe (peak working set):\n");
        std::printf("  64 MiB package: %.1f MiB (the highest of the runs)\n", peakMiB);
        for (const int64_t size : {1 * kMiB, 256 * kMiB}) {
            const e2e::MeasuredInstall m = InstallPackage(size);
            std::printf("  %lld MiB package: %.1f MiB (run %.2f s)\n", static_cast<long long>(size / kMiB),
                        m.peakMiB, m.seconds);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_install: %s\n", e.what());
        return 1;
    }
}
