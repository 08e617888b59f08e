/*
 * Keeps a top-down 24-bit DIB section selected into a memory DC, so GDI drawing through canvas_
 * and direct access through ScanLine reach the same pixels. SetSize is the one place that replaces
 * the DIB. Every load path sizes through it and then fills the bits, by GDI or by copying rows.
 * The DC's original bitmap is kept, so an empty Bitmap can select it back and the destructor can
 * take the DIB out of the DC.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Format.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/core/Utf8Wide.h"

namespace ss {

// dc_ is declared before original_ and canvas_, so it exists when they take it; original_ is the
// bitmap the fresh DC starts with.
Bitmap::Bitmap()
    : dc_(CreateCompatibleDC(nullptr)), original_(GetCurrentObject(dc_.get(), OBJ_BITMAP)),
      canvas_(dc_.get()) {
    if (!dc_) throw EOutOfResources();
}

// The DIB must leave the memory DC before either is deleted.
Bitmap::~Bitmap() {
    SelectObject(dc_.get(), original_);
}

void Bitmap::SetSize(int32_t width, int32_t height) {
    // Negative sizes count as 0. Asking for the current size does nothing, so the pixels stay.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;

    UniqueBitmap next;
    void* nextBits = nullptr;
    // Either side 0 leaves `next` empty, so the DC gets its original bitmap back and bits_ becomes
    // null.
    if (width > 0 && height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        next.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &nextBits, nullptr, 0));
        if (!next) throw EOutOfResources();
        if (bitmap_) {
            // Pending GDI drawing must reach the old bits before they are copied.
            GdiFlush();
            const int32_t rows = std::min(height, height_);
            const size_t bytes = static_cast<size_t>(std::min(width, width_)) * 3;
            // Rows are padded to 4 bytes: width 5 gives 15 bytes, rounded up to 16.
            const int32_t nextStride = (width * 3 + 3) & ~3;
            for (int32_t y = 0; y < rows; ++y)
                std::memcpy(static_cast<uint8_t*>(nextBits) + static_cast<size_t>(y) * nextStride,
                            bits_ + static_cast<size_t>(y) * Stride(), bytes);
        }
    }
    // The DC must stop using the old DIB before the move below replaces bitmap_.
    SelectObject(dc_.get(), next ? static_cast<HGDIOBJ>(next.get()) : original_);
    bitmap_ = std::move(next);
    bits_ = static_cast<uint8_t*>(nextBits);
    width_ = width;
    height_ = height;
}

uint8_t* Bitmap::ScanLine(int32_t row) {
    GdiFlush(); // pending GDI drawing must reach the bits first
    return bits_ + static_cast<size_t>(row) * Stride();
}

void Bitmap::Draw(Canvas& canvas, const RECT& rect) {
    if (!bitmap_) return;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // At the same size this is a plain copy. Otherwise COLORONCOLOR stretching drops or repeats
    // pixels without blending, and the canvas's previous mode is put back afterwards.
    if (w == width_ && h == height_) {
        BitBlt(canvas.Handle(), rect.left, rect.top, w, h, dc_.get(), 0, 0, SRCCOPY);
        return;
    }
    const int oldMode = SetStretchBltMode(canvas.Handle(), COLORONCOLOR);
    StretchBlt(canvas.Handle(), rect.left, rect.top, w, h, dc_.get(), 0, 0, width_, height_, SRCCOPY);
    SetStretchBltMode(canvas.Handle(), oldMode);
}

void Bitmap::Assign(Graphic& source) {
    SetSize(source.GetWidth(), source.GetHeight());
    canvas_.Draw(0, 0, source);
}

void Bitmap::Assign(const Pixels24& pixels) {
    SetSize(pixels.width, pixels.height);
    // Pixels24 rows are packed at width * 3 bytes while DIB rows are padded, so each row is copied
    // on its own.
    const size_t rowBytes = static_cast<size_t>(width_) * 3;
    for (int32_t y = 0; y < height_; ++y)
        std::memcpy(ScanLine(y), pixels.bgr.data() + y * rowBytes, rowBytes);
}

void Bitmap::LoadFromStream(Stream& stream) {
    const BmpImage image = ReadBmp(stream);
    SetSize(image.width, image.height);
    // Source and destination are the same size, so this converts rather than stretches. The BMP's
    // own header tells GDI its depth, colour table and row order.
    StretchDIBits(dc_.get(), 0, 0, width_, height_, 0, 0, width_, height_, image.Bits(), image.Info(),
                  DIB_RGB_COLORS, SRCCOPY);
}

void Bitmap::SaveToStream(Stream& stream) {
    if (GetEmpty()) return;
    // ScanLine(0) is the top row. WriteBmp24 writes the rows bottom first, with this DIB's padded
    // stride.
    WriteBmp24(stream, width_, height_, Stride(), ScanLine(0));
}

void Bitmap::LoadFromHandle(HBITMAP source, const std::string& name) {
    if (!source) throw EResNotFound(FormatStr("Resource %s not found", {name}));
    // `owned` holds the loaded bitmap from here on, including when a later step throws.
    UniqueBitmap owned(source);
    BITMAP info{};
    GetObjectW(source, sizeof(info), &info);
    UniqueDC from(CreateCompatibleDC(nullptr));
    if (!from) throw EOutOfResources();
    Selection selected(from.get(), source);
    SetSize(info.bmWidth, info.bmHeight);
    // Copying into the 24-bit DIB converts the source's format.
    BitBlt(dc_.get(), 0, 0, width_, height_, from.get(), 0, 0, SRCCOPY);
}

// As a device-dependent bitmap: the system expands run-length encoded resources (the wizard's pictures
// are stored so) into one of those on every version, and LoadFromHandle copies it into our own bits.
void Bitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
    // Resource names are UTF-8 and become wide for LoadImageW. A null handle makes LoadFromHandle
    // raise EResNotFound with the name.
    LoadFromHandle(static_cast<HBITMAP>(LoadImageW(instance, ToWide(name).c_str(), IMAGE_BITMAP, 0, 0, 0)),
                   name);
}

void Bitmap::LoadFromResourceID(HINSTANCE instance, int id) {
    // The id, written in decimal, is the name used in the error text.
    LoadFromHandle(static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0)),
                   std::to_string(id));
}

} // namespace ss
