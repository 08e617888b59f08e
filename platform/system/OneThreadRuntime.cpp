// Linked into programs built with ss_small_executable. The setup program runs all its code on one thread
// (its COM apartment is apartment-threaded, so even a screen reader's calls come in on the window's
// thread). The run time's guards of function-local statics, its emulated thread-local storage (the
// exception being handled is thread-local), the exception unwinder and the emergency exception pool take
// locks through the POSIX thread layer and so link most of it (about 23 KB on 64-bit, 32 KB on 32-bit);
// these are their single-thread versions.
#include <cxxabi.h>
#include <pthread.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// The guard's first byte says "done" (the compiler's inline check reads it); the second "under way".
unsigned char* GuardBytes(__cxxabiv1::__guard* guard) {
    return reinterpret_cast<unsigned char*>(guard);
}

} // namespace

namespace __cxxabiv1 {

extern "C" int __cxa_guard_acquire(__guard* guard) {
    unsigned char* bytes = GuardBytes(guard);
    if (bytes[0] != 0) return 0;
    // A static whose initialisation reaches itself again: the run time's guard throws here, and nothing
    // catches that either.
    if (bytes[1] != 0) std::abort();
    bytes[1] = 1;
    return 1;
}

extern "C" void __cxa_guard_release(__guard* guard) noexcept {
    GuardBytes(guard)[0] = 1;
}

extern "C" void __cxa_guard_abort(__guard* guard) noexcept {
    GuardBytes(guard)[1] = 0;
}

} // namespace __cxxabiv1

// The compiler's description of one thread-local variable (GCC's emulated TLS).
struct __emutls_object {
    size_t size;
    size_t align;
    union {
        size_t offset;
        void* ptr;
    } loc;
    void* templ;
};

// As the run time does while no second thread exists: the variable's one copy, made on first use from
// its initial value (or zeros) and kept for the life of the program.
extern "C" void* __emutls_get_address(__emutls_object* object) {
    if (object->loc.ptr == nullptr) {
        const size_t align =
            object->align > alignof(std::max_align_t) ? object->align : alignof(std::max_align_t);
        void* copy = _aligned_malloc(object->size, align);
        if (copy == nullptr) std::abort();
        if (object->templ != nullptr)
            std::memcpy(copy, object->templ, object->size);
        else
            std::memset(copy, 0, object->size);
        object->loc.ptr = copy;
    }
    return object->loc.ptr;
}

// A thread-local variable defined as a common symbol: the largest size and alignment win.
extern "C" void __emutls_register_common(__emutls_object* object, size_t size, size_t align, void* templ) {
    if (object->size < size) {
        object->size = size;
        object->templ = nullptr;
    }
    if (object->align < align) object->align = align;
    if (templ != nullptr && size == object->size) object->templ = templ;
}

// The unwinder's and the exception pool's locks: with one thread nothing ever waits.
extern "C" int pthread_mutex_init(pthread_mutex_t*, const pthread_mutexattr_t*) {
    return 0;
}

extern "C" int pthread_mutex_destroy(pthread_mutex_t*) {
    return 0;
}

extern "C" int pthread_mutex_lock(pthread_mutex_t*) {
    return 0;
}

extern "C" int pthread_mutex_unlock(pthread_mutex_t*) {
    return 0;
}

// The unwinder's one-time set-up of its register tables (32-bit).
extern "C" int pthread_once(pthread_once_t* once, void (*initialise)()) {
    if (*once == PTHREAD_ONCE_INIT) {
        *once = PTHREAD_ONCE_INIT + 1;
        initialise();
    }
    return 0;
}
