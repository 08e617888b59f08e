#pragma once
// A DLL of the Windows system folder, loaded when the program first asks for it rather than when the
// program starts: for the libraries that only some runs need (the shell for the installation run, OLE
// automation for screen readers), whose loading every start-up would otherwise pay for.
#include <windows.h>

#include <string>

#include "platform/system/Handles.h"

namespace ss {

class SystemLibrary {
public:
    // Loads `name` from the system folder. Raises "Cannot load <name>: <the system's reason>".
    explicit SystemLibrary(const std::string& name);

    // The export `function`, typed as its declaration F: Function<decltype(ShellExecuteA)>("ShellExecuteA").
    // Raises "Cannot load <name>: <function> not found".
    template <class F> F* Function(const char* function) const {
        return reinterpret_cast<F*>(reinterpret_cast<void*>(Address(function)));
    }

private:
    FARPROC Address(const char* function) const;

    std::string name_;
    UniqueModule module_;
};

// One of each per process, loaded by the first call.
const SystemLibrary& Shell32();
const SystemLibrary& OleAut32();

} // namespace ss
