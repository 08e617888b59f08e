// Linked into programs built with ss_small_executable. Replaces the run time's verbose terminate handler,
// which prints the uncaught exception's demangled type to stderr and so links the whole name demangler
// (about 45 KiB). A GUI program has no stderr: the message went nowhere, the abort stays.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
