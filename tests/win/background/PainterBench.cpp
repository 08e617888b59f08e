// Benchmark: full-screen gradient draws of the background painter, into a 32-bit DIB and into a
// window on the screen. Prints the time per Draw and the number of fills one Draw makes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "background/UnitBackground.h"
#include "platform/system/Handles.h"
#include "platform/system/X87Precision.h"
#include "tests/support/TestSurface.h"
#include "tests/win/background/CountingBackground.h"

using namespace ss;
using ss::test::CountingBackground;
using ss::test::TestSurface;

namespace {

// One untimed Draw comes before the kRuns timed ones, so the first draw's set-up cost stays out of
// the median and the best time.
constexpr int kWidth = 1920, kHeight = 1080, kRuns = 50;

// The tick difference is divided by the counter's frequency, which is asked for on every call; for
// example 30000 ticks at 10 MHz gives 3.0 ms.
double Milliseconds(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

// Median and best time of one Draw over kRuns draws.
void Measure(const char* where, HDC dc) {
    Canvas canvas(dc);
    CountingBackground painter(canvas, kWidth, kHeight);
    painter.SetStartColor(RGB(0, 32, 96));
    painter.SetEndColor(RGB(160, 200, 255));
    // The count is reset before a single Draw, so fills reports the fills of one Draw; that Draw
    // also serves as the untimed first run.
    painter.bands = 0;
    painter.Draw();
    const int fills = painter.bands;

    std::vector<LONGLONG> times;
    for (int i = 0; i < kRuns; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        painter.Draw();
        // GdiFlush makes batched GDI calls finish before the end counter is read, so the time
        // covers the drawing and not just the queueing of it.
        GdiFlush();
        QueryPerformanceCounter(&end);
        times.push_back(end.QuadPart - start.QuadPart);
    }
    // After sorting, times.front() is the fastest run and times[size / 2] the median: with 50 runs
    // that is index 25, the upper of the two middle values.
    std::sort(times.begin(), times.end());
    std::printf("%-22s %dx%d  fills/draw %d  median %.3f ms  best %.3f ms  (%d draws)\n", where, kWidth,
                kHeight, fills, Milliseconds(times[times.size() / 2]), Milliseconds(times.front()), kRuns);
}

void MeasureDib() {
    const TestSurface dib(kWidth, kHeight);
    Measure("32-bit DIB", dib.dc());
}

void MeasureWindow() {
    const HWND window = CreateWindowExA(0, "STATIC", "bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Without a window only the DIB line is printed.
    if (!window) return;
    {
        // The inner scope releases the window's DC before DestroyWindow runs.
        const WindowDC screen(window);
        Measure("window on the screen", screen.dc());
    }
    DestroyWindow(window);
}

} // namespace

int main() {
    // The precision is read once, before any drawing, so the line shows the state the program
    // started with.
    std::printf("x87 precision control at start: %s\n",
                GetX87Precision() == X87Precision::Extended ? "64-bit significands" : "lowered");
    MeasureDib();
    MeasureWindow();
    return 0;
}
