#pragma once
// How the Windows file stream reads the path strings it is given: in the ANSI code page, as the setup
// program passes them (the default), or as UTF-8, as the authoring tools pass them so that they reach every
// name Windows allows. Set once at start-up, before the first file is opened. Windows builds only: on
// other systems a path is the bytes it is.
namespace ss {

enum class FilePathEncoding { Ansi, Utf8 };

void SetFilePathEncoding(FilePathEncoding encoding);

} // namespace ss
