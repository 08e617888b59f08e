#include <windows.h>

#include <memory>

#include "globe/UnitGlobe.h"

namespace ss {

namespace {
struct SearchClose {
    using pointer = HANDLE;
    void operator()(HANDLE search) const { FindClose(search); }
};
} // namespace

bool FileFound(const std::string& Path) {
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA(Path.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    const std::unique_ptr<HANDLE, SearchClose> guard(search);
    return true;
}

} // namespace ss
