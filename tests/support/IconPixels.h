#pragma once
// An icon's colour pixels as the screen's GDI renders them to a 32-bit top-down bitmap, to compare icons by
// what they show.
#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/system/Handles.h"

namespace ss::test {

// The width and the pixels row by row; {0, {}} for no icon.
inline std::pair<int, std::vector<uint32_t>> IconPixels(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return {0, {}};
    const UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
    BITMAP bitmap{};
    if (!color || !GetObject(color.get(), sizeof bitmap, &bitmap)) return {0, {}};
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = bitmap.bmWidth;
    header.bmiHeader.biHeight = -bitmap.bmHeight; // top-down
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    const WindowDC screen(nullptr);
    GetDIBits(screen.dc(), color.get(), 0, bitmap.bmHeight, pixels.data(), &header, DIB_RGB_COLORS);
    return {bitmap.bmWidth, pixels};
}

// An .ico file's image nearest to `side` pixels, as Windows picks it.
inline UniqueIcon IconFromFile(const std::string& path, int side) {
    return UniqueIcon(
        static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, side, side, LR_LOADFROMFILE)));
}

} // namespace ss::test
