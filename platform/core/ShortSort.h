#pragma once
// A stable sort for the short lists of a form (its controls, the texts it paints). An insertion sort:
// quadratic only in a count that stays in the tens, and a small part of std::stable_sort's code in the stub.
#include <algorithm>
#include <iterator>

namespace ss {

template <typename Range, typename Less> void StableSortShort(Range& range, Less less) {
    const auto first = std::begin(range), last = std::end(range);
    for (auto i = first; i != last; ++i)
        // Only a strictly smaller element moves ahead, so equal ones keep their order.
        for (auto j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(j, std::prev(j));
}

} // namespace ss
