// mkpackage on Windows: the wide command line, the program's own path and new files by their wide names,
// so that every name Windows allows reaches it; UTF-8 everywhere inside, the console included.
#include <windows.h>

#include <cstdlib>
#include <random>

#include "platform/core/CommandLine.h"
#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"
#include "tools/mkpackage/HostSystem.h"
#include "platform/core/Utf8Path.h"

namespace ss::mkpackage {

namespace {

// The console's output code page goes back to what it was when mkpackage ends: it belongs to the window.
UINT g_consoleCodePage = 0;

void RestoreConsoleCodePage() {
    SetConsoleOutputCP(g_consoleCodePage);
}

} // namespace

std::vector<std::string> StartUp(int, char**) {
    g_consoleCodePage = GetConsoleOutputCP();
    if (g_consoleCodePage != 0 && SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleCodePage);

    return Utf8Arguments();
}

std::optional<std::string> ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::nullopt;
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf8OfPath(PathFromUtf8(Utf8FromWide(path)).parent_path());
}

std::optional<std::string> CreateUniqueFile(const std::string& folder, const std::string& prefix) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path =
            Utf8OfPath(PathFromUtf8(folder) / PathFromUtf8(prefix + std::to_string(random() % 1000000)));
        const std::optional<std::wstring> wide = WideFromUtf8(path);
        if (!wide) return std::nullopt;
        const UniqueFile file(CreateFileW(wide->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return path;
        if (GetLastError() != ERROR_FILE_EXISTS) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace ss::mkpackage
