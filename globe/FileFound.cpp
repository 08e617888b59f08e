#include <windows.h>

#include "globe/UnitGlobe.h"
#include "platform/system/Handles.h"

namespace ss {

bool FileFound(const std::string& Path) {
    WIN32_FIND_DATAA entry;
    const UniqueFind search(FindFirstFileA(Path.c_str(), &entry));
    return static_cast<bool>(search);
}

} // namespace ss
