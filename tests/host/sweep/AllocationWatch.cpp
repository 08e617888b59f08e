/*
 * Replaces the global operator new and delete with malloc and free so that, while an
 * AllocationWatch lives, each requested size is folded into a shared maximum. The constructor
 * clears it before recording starts, the destructor stops recording, and Largest reads it
 * afterwards too.
 */
#include "tests/host/sweep/AllocationWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> watching{false};
std::atomic<size_t> largest{0};

void* Allocate(size_t size) {
    if (watching.load(std::memory_order_relaxed)) {
        size_t seen = largest.load(std::memory_order_relaxed);
        // compare_exchange_weak reloads seen when it fails, so the loop stops once the stored
        // maximum is at least size: with 100 stored, a 300-byte request stores 300.
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc(0) may return null; operator new may not.
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

void* operator new(size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
// Every new above allocates with malloc, so every delete form releases with free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace ss::test {

AllocationWatch::AllocationWatch() {
    // Cleared before recording starts; a second watch made while one lives also clears the shared
    // maximum.
    largest = 0;
    watching = true;
}

AllocationWatch::~AllocationWatch() {
    watching = false;
}

size_t AllocationWatch::Largest() const {
    return largest;
}

} // namespace ss::test
