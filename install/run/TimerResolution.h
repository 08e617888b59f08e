#pragma once
// The system timer at 1 ms for the lifetime of the object, so that Sleep(1) pauses about 1 ms instead of a
// whole default tick (about 15.6 ms). winmm.dll is loaded at run time by its full path in the system
// directory: as a static import it would be searched for beside the setup program first.
#include <memory>

namespace ss {

class TimerResolution {
public:
    TimerResolution();
    ~TimerResolution();
    TimerResolution(const TimerResolution&) = delete;
    TimerResolution& operator=(const TimerResolution&) = delete;

private:
    struct Library;
    // Empty when winmm.dll or its timer functions are missing: the pauses are then only longer.
    std::unique_ptr<Library> library_;
};

} // namespace ss
