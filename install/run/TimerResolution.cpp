/*
 * Raises the system timer resolution for the object's lifetime through winmm.dll functions looked
 * up by name. The module and timeEndPeriod are kept together, so the destructor undoes only a
 * granted period.
 */
#include "install/run/TimerResolution.h"

#include <windows.h>

#include <string>

#include "globe/UnitGlobe.h"
#include "platform/system/Handles.h"
#include "platform/core/Utf8Wide.h"

namespace ss {

namespace {

constexpr UINT kPeriodMs = 1;
using TimerPeriodFn = UINT(WINAPI*)(UINT);

TimerPeriodFn TimerFunction(HMODULE module, const char* name) {
    return reinterpret_cast<TimerPeriodFn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

struct TimerResolution::Library {
    UniqueModule module;
    TimerPeriodFn end = nullptr;
};

TimerResolution::TimerResolution() {
    const std::string directory = GetSystemDir();
    if (directory.empty()) return;
    auto library = std::make_unique<Library>();
    library->module.reset(LoadLibraryW(ToWide(directory + "\\winmm.dll").c_str()));
    if (!library->module) return;
    const TimerPeriodFn begin = TimerFunction(library->module.get(), "timeBeginPeriod");
    library->end = TimerFunction(library->module.get(), "timeEndPeriod");
    // TIMERR_NOERROR is 0; only a period that was granted is handed back.
    if (!begin || !library->end || begin(kPeriodMs) != 0) return;
    // Stored only after every step succeeded; on any early return the local Library frees the
    // module and library_ stays empty.
    library_ = std::move(library);
}

TimerResolution::~TimerResolution() {
    // Runs before library_ is destroyed, so timeEndPeriod is called while winmm.dll is still
    // loaded.
    if (library_) library_->end(kPeriodMs);
}

} // namespace ss
