/*
 * Builds the key for comparing file names as Windows does: it strips the trailing dots and blanks,
 * converts the name to UTF-16, and upper-cases each unit by binary search over the sorted ranges.
 */
#include "tools/mkpackage/WindowsNames.h"

#include <algorithm>

#include "tools/mkpackage/PackageTexts.h"
#include "tools/mkpackage/UpperCaseTable.h"

namespace ss {

char16_t UpperCaseUnit(char16_t unit) {
    const std::span<const UpperCaseRange> ranges = UpperCaseRanges();
    // upper_bound finds the first range starting after the unit, so the range before it is the
    // only one that can hold the unit.
    const auto after =
        std::upper_bound(ranges.begin(), ranges.end(), unit,
                         [](char16_t u, const UpperCaseRange& range) { return u < range.first; });
    if (after == ranges.begin()) return unit;
    const UpperCaseRange& range = *(after - 1);
    // For example, with first 0x100 and step 2, the unit 0x101 is skipped and stays as it is.
    if (unit > range.last || (unit - range.first) % range.step != 0) return unit;
    return static_cast<char16_t>(unit + range.delta);
}

std::u16string SameFileKey(std::string_view name, PackageEncoding encoding) {
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
    std::u16string key = PackageTextToUtf16(name, encoding);
    for (char16_t& unit : key) unit = UpperCaseUnit(unit);
    return key;
}

} // namespace ss
