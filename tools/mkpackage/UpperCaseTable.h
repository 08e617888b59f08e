#pragma once
// The simple upper-case mapping of the Basic Multilingual Plane as ranges, generated once from Python's
// Unicode data and committed (tools/generate/upper_case_table.py). NTFS compares file names by upper-casing
// each UTF-16 unit through one such table.
#include <cstdint>
#include <span>

namespace ss {

// The characters first, first + step, ... up to last become themselves plus delta, modulo 0x10000 (a
// lower-case letter above its capital wraps round). Sorted; no two ranges interleave.
struct UpperCaseRange {
    char16_t first;
    char16_t last;
    uint16_t delta;
    uint8_t step;
};

std::span<const UpperCaseRange> UpperCaseRanges();

} // namespace ss
