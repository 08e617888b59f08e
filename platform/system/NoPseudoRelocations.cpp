// Linked into programs built with ss_small_executable. At start-up the MinGW run time applies its
// "pseudo relocations": references to data exported by a DLL that the linker imported automatically.
// These programs import no data that way, and their linker script stops the link if any appears (see
// MergedSections.cmake), so the relocator has nothing to do. Without it the program also leaves out the
// section search and the error report it brings (about 3 KB on 64-bit, 4 KB on 32-bit).
extern "C" void _pei386_runtime_relocator() {}
