#pragma once
// The album picture file: 8 bytes not read, a signed 32-bit length N at offset 8, then N bytes of
// one complete JPEG data stream. Read only by the album picture class, which Install.exe never reaches.
#include <optional>

#include "platform/jpeg/JpegDecoder.h"

namespace ss {

class Stream;

// Reads from offset 8 of the stream's start, whatever its position, and leaves it at 12 + N.
// N <= 0: the file carries no picture. Fewer than 12 bytes or fewer than N after the length raise
// "Stream read error"; data libjpeg rejects raises "JPEG error #%d".
std::optional<Pixels24> ReadAlbumPicture(Stream& stream);

} // namespace ss
