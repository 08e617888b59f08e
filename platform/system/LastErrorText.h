#pragma once
// The system's words for an error code, as the program's messages quote them.
#include <windows.h>

#include <string>

namespace ss {

// The system's text for `code` (the calling thread's last error unless given; an HRESULT is taken as
// well), without the blanks, line ends and full stop it closes with. Empty when the system has no text
// for the code: the caller then names the code in its own terms.
std::string LastErrorText(DWORD code = GetLastError());

} // namespace ss
