#pragma once
// Package texts as the program holds them: UTF-8. A package in the system's ANSI code page (every package
// written before texts could be UTF-8) is converted as Windows' ANSI functions would read it, so that it
// shows and installs exactly as it always did.
#include <string>

#include "install/package/InstallData.h"
#include "install/package/PackageTrailer.h"

namespace ss {

std::string PackageTextToUtf8(std::string text, PackageEncoding encoding);

// Every text of the header, in place.
void DecodeInstallData(TInstallData& data, PackageEncoding encoding);

// A text document of the package (licence, information) for the wizard's memos. In a package with the
// ANSI code page, the code page, as always. In a UTF-8 package: UTF-16 with its byte order mark, UTF-8
// with or without one, and otherwise the system's code page, as Notepad saves each of them.
std::string DocumentTextToUtf8(const std::string& bytes, PackageEncoding encoding);

} // namespace ss
