#pragma once
// The three things mkpackage does, each returning its exit code: 0 done, 1 a wrong command line, 2 input
// it refuses (a manifest or stub it does not accept, a setup program without a sound package, an output
// that is an input), 3 a file it cannot read or write.
#include <string>

#include "tools/mkpackage/CodePages.h"

namespace ss::mkpackage {

inline constexpr int kDone = 0;
inline constexpr int kUsage = 1;
inline constexpr int kRefused = 2;
inline constexpr int kFileError = 3;

// "mkpackage: <message>" on standard error, control characters shown escaped; returns `code`.
int Fail(int code, const std::string& message);

struct BuildRequest {
    std::string stub;
    std::string out;
    std::string manifest;
    bool strict = false;         // refuse to build when there are warnings
    int codePage = kWindows1252; // the ANSI code page of a manifest that is not UTF-8; one FindCodePage knows
};

// Builds <out> from the stub and the manifest; prints the manifest's warnings, or with `strict` refuses
// to build when there are any.
int Build(const BuildRequest& request);

// Prints what the setup program holds.
int List(const std::string& setup);

// Writes the setup program's package into `folder` as a manifest and its files.
int Extract(const std::string& setup, const std::string& folder);

} // namespace ss::mkpackage
