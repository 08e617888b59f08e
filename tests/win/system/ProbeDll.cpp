// An empty DLL: loading it or not shows where the loader looked.
#include <windows.h>

extern "C" __declspec(dllexport) int SsProbe() {
    return 42;
}
