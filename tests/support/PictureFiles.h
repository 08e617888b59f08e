#pragma once
// Picture files for tests, written into a scratch folder of the test program's own (removed when it ends),
// and colours compared as JPEG keeps them.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Stream.h"
#include "tests/support/ScratchFolder.h"

namespace ss::test {

// A path in the test program's picture folder.
inline std::string PicturePath(const std::string& name) {
    static const ScratchFolder folder("pictures");
    return folder / name;
}

inline std::string WritePictureFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = PicturePath(name);
    FileStream file(path, FileMode::CreateExclusive);
    file.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    return path;
}

// An album file: 8 bytes not read, the little-endian length, then the picture data.
inline std::vector<uint8_t> AlbumBytes(int32_t length, const std::vector<uint8_t>& picture) {
    std::vector<uint8_t> f(8, 'A');
    for (int k = 0; k < 4; ++k) f.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * k)));
    f.insert(f.end(), picture.begin(), picture.end());
    return f;
}

// True when each component differs by at most `tolerance` (JPEG colours are near, not exact).
inline bool Near(COLORREF a, COLORREF b, int tolerance = 4) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace ss::test
