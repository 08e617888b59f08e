#pragma once
// System DLLs that programs load by name, often late and indirectly (through the shell, the common
// controls, COM or the theme code); the usual targets of a DLL planted beside a downloaded program.

namespace ss::test {

inline constexpr const char* kDecoyNames[] = {
    "version.dll",  "uxtheme.dll", "winmm.dll",   "cryptbase.dll", "dwmapi.dll",  "userenv.dll",
    "setupapi.dll", "propsys.dll", "profapi.dll", "oleacc.dll",    "msimg32.dll", "riched20.dll",
    "comctl32.dll", "secur32.dll", "wininet.dll", "cryptsp.dll",   "apphelp.dll",
};

} // namespace ss::test
