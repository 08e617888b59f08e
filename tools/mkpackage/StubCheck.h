#pragma once
// Whether a file is a stub mkpackage may build on: Install.exe as built from this tree, not some other
// file. It is a PE program for i386 or x86-64 with the windowed (GUI) subsystem whose version information
// gives the original file name Install.exe. Nothing checked depends on what another build of the same
// source changes (time stamps, code, sizes).
#include <string>

namespace ss {

class Stream;

// Why the stream is not such a stub, or empty when it is one.
std::string StubProblem(Stream& stub);

} // namespace ss
