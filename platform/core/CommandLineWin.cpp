/*
 * Splits the wide command line as CommandLineToArgvW does and converts each argument to UTF-8.
 */
#include <windows.h>

#include <shellapi.h>

#include "platform/core/CommandLine.h"
#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"

namespace ss {

std::vector<std::string> Utf8Arguments() {
    int count = 0;
    const LocalMemory<LPWSTR> argv(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> arguments;
    // Index 0 is the program's name; a null array from a failed split gives an empty list.
    for (int i = 1; argv && i < count; ++i) arguments.push_back(Utf8FromWide(argv.get()[i]));
    return arguments;
}

} // namespace ss
