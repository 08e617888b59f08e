/*
 * Looks up SetDefaultDllDirectories at run time, so the program still starts on systems whose
 * kernel32 lacks it.
 */
#include "platform/system/DllSearch.h"

#include <windows.h>

namespace ss {

void RestrictDllSearchToSystemDirectory() {
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const FARPROC proc = kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr;
    if (!proc) return;
    // The cast goes through void* to turn the generic FARPROC into the function's own signature.
    reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(proc))(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace ss
