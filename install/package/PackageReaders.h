#pragma once
// The three package readers. Each reads at the stream's position and leaves it directly after what it
// read. ReadPackageString and ReadPackageInt do not check how many bytes arrived: the package is
// validated before they run.
#include <cstdint>
#include <string>

namespace ss {

class Stream;

// int32 length n, then n bytes; a length of 0 or less is the empty string and nothing more is read.
std::string ReadPackageString(Stream& stream);

// One little-endian int32.
int32_t ReadPackageInt(Stream& stream);

// Creates or replaces `path` (exclusive access), reads an int32 size and copies exactly that many bytes
// into the file in bounded chunks. Returns the size. Raises "Cannot create file %s", "Stream read error",
// "Stream write error".
int32_t ExtractPackageFile(Stream& stream, const std::string& path);

// Copy chunk of ExtractPackageFile and of the installation run.
inline constexpr int32_t kPackageCopyChunk = 16384;

} // namespace ss
