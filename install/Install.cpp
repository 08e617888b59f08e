// Program entry of the setup program.
#include <windows.h>

#include <exception>

#include "install/Startup.h"
#include "platform/system/DllSearch.h"

namespace {

// The last-chance handler for errors before the message loop.
int ApplicationError(const char* message) {
    MessageBoxA(nullptr, message, "Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return 1;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        ss::RestrictDllSearchToSystemDirectory();
        if (!ss::OpenPackage(ss::RunningExecutablePath())) return 0;
        ss::LoadInstallData();
        ss::WriteDocuments();
        return 0;
    } catch (const std::exception& e) {
        return ApplicationError(e.what());
    }
}
