#pragma once
// The middle value of a benchmark's measurements (the upper middle of an even count).
#include <algorithm>
#include <vector>

namespace ss::test {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace ss::test
