/*
 * Captures a window's screen rectangle, or the whole screen for a null window, into a 24-bit DIB.
 * It does this by copying the screen DC into a memory bitmap and reading the bits back.
 * WaitUntilStill compares captures taken 150 ms apart, and SaveScreenshot writes one capture
 * behind a BMP file header.
 */
#include "tests/driver/Screenshot.h"

#include <fstream>
#include <vector>

#include "platform/system/Handles.h"
#include "tests/driver/DriverError.h"

namespace ss::drive {
namespace {

RECT AreaOf(HWND window) {
    // The area starts as the whole screen. A window replaces it with its own rectangle, frame
    // included, in screen coordinates.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window && !GetWindowRect(window, &area))
        throw DriverError("cannot take a screenshot: the window is gone");
    return area;
}

struct Picture {
    BITMAPINFOHEADER header{};
    std::vector<char> pixels;
};

// The screen area of `window` as a 24-bit bottom-up bitmap, as BMP files store it.
Picture Capture(HWND window) {
    const RECT area = AreaOf(window);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const WindowDC screen(nullptr);
    const UniqueDC memory(CreateCompatibleDC(screen.dc()));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.dc(), width, height));
    // The DC and bitmap are checked only after they are made, and a zero or negative size also
    // fails here.
    if (!screen.dc() || !memory || !bitmap || width <= 0 || height <= 0)
        throw DriverError("cannot take a screenshot of " + std::to_string(width) + "x" +
                          std::to_string(height));

    Picture picture;
    BITMAPINFOHEADER& header = picture.header;
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Each row is padded to a multiple of four bytes: a width of 101 gives 303 bytes, rounded up
    // to 304.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    header.biSizeImage = stride * static_cast<DWORD>(height);
    picture.pixels.resize(header.biSizeImage);
    {
        // BitBlt needs the bitmap selected into the memory DC, but GetDIBits needs it selected
        // into no DC, hence the inner scope. CAPTUREBLT also copies layered windows.
        const Selection selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.dc(), area.left, area.top, SRCCOPY | CAPTUREBLT);
    }
    // A positive biHeight asks for bottom-up rows.
    if (!GetDIBits(memory.get(), bitmap.get(), 0, height, picture.pixels.data(),
                   reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS))
        throw DriverError("cannot read the screenshot's pixels");
    return picture;
}

} // namespace

void WaitUntilStill(HWND window, std::chrono::milliseconds timeout) {
    constexpr auto kPause = std::chrono::milliseconds(150);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<char> previous = Capture(window).pixels;
    for (;;) {
        Sleep(static_cast<DWORD>(kPause.count()));
        std::vector<char> now = Capture(window).pixels;
        // Two equal captures end the wait. The deadline is checked only after a comparison, so at
        // least one comparison is always made.
        if (now == previous) return;
        if (std::chrono::steady_clock::now() >= deadline)
            throw DriverError("the picture still changes after " + std::to_string(timeout.count()) + " ms");
        previous = std::move(now);
    }
}

void SaveScreenshot(HWND window, const std::string& path) {
    const Picture picture = Capture(window);
    const BITMAPINFOHEADER& header = picture.header;
    const std::vector<char>& pixels = picture.pixels;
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
