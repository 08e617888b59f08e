#include "tests/driver/Screenshot.h"

#include <fstream>
#include <vector>

#include "platform/system/Handles.h"
#include "tests/driver/DriverError.h"

namespace ss::drive {
namespace {

RECT AreaOf(HWND window) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window && !GetWindowRect(window, &area))
        throw DriverError("cannot take a screenshot: the window is gone");
    return area;
}

} // namespace

void SaveScreenshot(HWND window, const std::string& path) {
    const RECT area = AreaOf(window);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const WindowDC screen(nullptr);
    const UniqueDC memory(CreateCompatibleDC(screen.dc()));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.dc(), width, height));
    if (!screen.dc() || !memory || !bitmap || width <= 0 || height <= 0)
        throw DriverError("cannot take a screenshot of " + std::to_string(width) + "x" +
                          std::to_string(height));

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height; // bottom-up, as BMP files store it
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    header.biSizeImage = stride * static_cast<DWORD>(height);
    std::vector<char> pixels(header.biSizeImage);
    {
        const Selection selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.dc(), area.left, area.top, SRCCOPY | CAPTUREBLT);
    }
    if (!GetDIBits(memory.get(), bitmap.get(), 0, height, pixels.data(),
                   reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS))
        throw DriverError("cannot read the screenshot's pixels");

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    if (!out.flush()) throw DriverError("cannot write the screenshot " + path);
}

} // namespace ss::drive
