#pragma once

namespace ss {

// Loads DLLs named without a path from the system directory only, never from the program's folder or
// the current directory, so a planted DLL beside a downloaded setup program is not picked up. Systems
// without SetDefaultDllDirectories keep their default order.
void RestrictDllSearchToSystemDirectory();

} // namespace ss
