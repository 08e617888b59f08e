// Under Xvfb there is no window manager, and Wine waits two seconds for one to confirm every top-level
// window it hides. Before the first window loads Wine's display driver, this program's windows are
// declared unmanaged, so hiding is immediate; nothing else about them changes.
#include <windows.h>

#include <string>

namespace {

const bool kUnmanaged = [] {
    char path[MAX_PATH]{};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    const std::string key = std::string("Software\\Wine\\AppDefaults\\") + name + "\\X11 Driver";
    return RegSetKeyValueA(HKEY_CURRENT_USER, key.c_str(), "Managed", REG_SZ, "N", 2) == ERROR_SUCCESS;
}();

} // namespace
