// Stands in for rundll32.exe in a test prefix: writes where it was started from, its arguments and its
// show command to the file named by SS_RUNDLL_RECORD, then ends.
#include <windows.h>

#include <string>

#include "platform/system/Handles.h"

namespace {

// The command line after the program name and the blanks that follow it.
const char* Arguments(const char* commandLine) {
    const char* p = commandLine;
    if (*p == '"') {
        for (++p; *p && *p != '"'; ++p) {
        }
        if (*p) ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t') ++p;
    }
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char record[MAX_PATH] = {};
    const DWORD recordLength = GetEnvironmentVariableA("SS_RUNDLL_RECORD", record, MAX_PATH);
    if (recordLength == 0 || recordLength >= MAX_PATH) return 1;
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const int show = startup.dwFlags & STARTF_USESHOWWINDOW ? startup.wShowWindow : -1;

    const std::string text =
        std::string(self) + "\n" + Arguments(GetCommandLineA()) + "\n" + std::to_string(show) + "\n";
    // Written under another name first, so the waiting test never reads half a record.
    const std::string partial = std::string(record) + ".part";
    {
        const ss::UniqueFile file(
            CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        if (!file) return 1;
        DWORD written = 0;
        WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
    return MoveFileExA(partial.c_str(), record, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
