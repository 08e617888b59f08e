/*
 * Puts the recorder program in place of the system rundll32.exe and keeps the original beside the
 * record, then sets a Wine override so that the copied file runs. If the swap is only half done,
 * the constructor undoes it before throwing. The destructor restores both and removes the record.
 * Recorded polls ReadRecord every 50 ms.
 */
#include "tests/support/RundllStandIn.h"

#include <windows.h>

#include <fstream>
#include <stdexcept>

#include "globe/UnitGlobe.h"

namespace ss::test {

namespace {

constexpr const char* kOverrides = "Software\\Wine\\DllOverrides";

} // namespace

RundllStandIn::RundllStandIn(const std::string& recorder, std::string record)
    : system_(GetSystemDir() + "\\rundll32.exe"), backup_(record + ".original"), record_(std::move(record)) {
    if (!CopyFileA(system_.c_str(), backup_.c_str(), FALSE))
        throw std::runtime_error("cannot keep a copy of " + system_);
    if (!CopyFileA(recorder.c_str(), system_.c_str(), FALSE) ||
        RegSetKeyValueA(HKEY_CURRENT_USER, kOverrides, "rundll32.exe", REG_SZ, "native", 7) !=
            ERROR_SUCCESS) {
        PutBack();
        throw std::runtime_error("cannot put " + recorder + " in place of " + system_);
    }
    // Otherwise a record left from an earlier run would be read as this run's start.
    DeleteFileA(record_.c_str());
}

RundllStandIn::~RundllStandIn() {
    PutBack();
    DeleteFileA(record_.c_str());
}

void RundllStandIn::PutBack() const {
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kOverrides, "rundll32.exe");
    CopyFileA(backup_.c_str(), system_.c_str(), FALSE);
    DeleteFileA(backup_.c_str());
}

std::optional<RundllStandIn::Launch> RundllStandIn::Recorded(int waitMs) const {
    // Read until a whole record is there: right after the recorder renames it into place, the rename
    // may still hold the file open and an open without delete sharing fails for a moment.
    for (int waited = 0;; waited += 50) {
        if (std::optional<Launch> launch = ReadRecord()) return launch;
        // The time limit is checked after each read. With 120 ms, reads happen at 0, 50, 100 and
        // 150 ms.
        if (waited >= waitMs) return std::nullopt;
        Sleep(50);
    }
}

std::optional<RundllStandIn::Launch> RundllStandIn::ReadRecord() const {
    std::ifstream in(record_);
    Launch launch;
    std::string show;
    if (!std::getline(in, launch.program) || !std::getline(in, launch.arguments)) return std::nullopt;
    // If the third line is missing or empty, show stays at -1; the first two lines alone make a
    // whole record.
    if (std::getline(in, show) && !show.empty()) launch.show = std::stoi(show);
    return launch;
}

std::optional<std::string> RundllStandIn::Arguments(int waitMs) const {
    const std::optional<Launch> launch = Recorded(waitMs);
    if (!launch) return std::nullopt;
    return launch->arguments;
}

} // namespace ss::test
