/*
 * Looks for the first entry that matches Path; the answer is whether the find handle is valid.
 */
#include <windows.h>

#include "globe/UnitGlobe.h"
#include "platform/system/Handles.h"
#include "platform/core/Utf8Wide.h"

namespace ss {

bool FileFound(const std::string& Path) {
    WIN32_FIND_DATAW entry;
    const UniqueFind search(FindFirstFileW(ToWide(Path).c_str(), &entry));
    return static_cast<bool>(search);
}

} // namespace ss
