#pragma once
// The largest single allocation through operator new while a watch lives. The test program that links
// AllocationWatch.cpp has the global operator new replaced for this.
#include <cstddef>

namespace ss::test {

class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    size_t Largest() const;
};

} // namespace ss::test
