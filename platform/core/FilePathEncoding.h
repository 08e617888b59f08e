#pragma once
// On Windows, FileStream takes its paths in the ANSI code page, as the setup program passes them. The
// authoring tools call UseUtf8FilePaths() once at start-up, before the first file is opened: from then on
// paths are UTF-8 and files are opened by their wide names, so that every name Windows allows is reached.
// It lives in a module of its own, so that a program that never calls it carries none of it. Windows
// builds only: on other systems a path is the bytes it is.
#include <string>

namespace ss {

void UseUtf8FilePaths();

namespace detail {
// How FileStream opens a path that is not ANSI (CreateFile's handle, access, share mode and disposition);
// none until UseUtf8FilePaths.
using PathOpener = void* (*)(const std::string& path, unsigned long access, unsigned long share,
                             unsigned long disposition);
extern PathOpener g_pathOpener;
} // namespace detail

} // namespace ss
