#pragma once
// The three things mkpackage does, each returning its exit code: 0 done, 1 the output could not be
// written, 2 bad input (arguments, manifest, stub, a setup program without a sound package).
#include <string>

namespace ss::mkpackage {

inline constexpr int kDone = 0;
inline constexpr int kWriteFailed = 1;
inline constexpr int kBadInput = 2;

// "mkpackage: <message>" on standard error; returns `code`.
int Fail(int code, const std::string& message);

// Builds <out> from the stub and the manifest; prints the manifest's warnings, or with `strict` refuses
// to build when there are any.
int Build(const std::string& stub, const std::string& out, const std::string& manifest, bool strict);

// Prints what the setup program holds.
int List(const std::string& setup);

// Writes the setup program's package into `folder` as a manifest and its files.
int Extract(const std::string& setup, const std::string& folder);

} // namespace ss::mkpackage
