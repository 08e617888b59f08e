#pragma once
// A 24-bit device-independent bitmap with a canvas of its own, and the BMP picture class.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/jpeg/JpegDecoder.h"
#include "platform/system/Handles.h"

namespace ss {

// Resource lookups that find nothing ("Resource %s not found").
class EResNotFound : public Exception {
    using Exception::Exception;
};
// GDI could not make the bitmap ("Out of system resources").
class EOutOfResources : public Exception {
public:
    EOutOfResources() : Exception("Out of system resources") {}
};

class Bitmap : public Graphic {
public:
    Bitmap();
    ~Bitmap() override;

    void Draw(Canvas& canvas, const RECT& rect) override;
    bool GetEmpty() override { return width_ == 0 || height_ == 0; }
    int32_t GetWidth() override { return width_; }
    int32_t GetHeight() override { return height_; }
    // Resizing keeps the overlapping part of the picture; new pixels are black.
    void SetWidth(int32_t width) override { SetSize(width, height_); }
    void SetHeight(int32_t height) override { SetSize(width_, height); }
    void SetSize(int32_t width, int32_t height);

    // BMP files; saving writes 24 bits per pixel.
    void LoadFromStream(Stream& stream) override;
    void SaveToStream(Stream& stream) override;

    void LoadFromResourceName(HINSTANCE instance, const std::string& name);
    void LoadFromResourceID(HINSTANCE instance, int id);

    // Takes the size of `source` and draws it in at (0, 0).
    void Assign(Graphic& source);
    // Takes the size and pixels of a decoded picture.
    void Assign(const Pixels24& pixels);

    Canvas& GetCanvas() noexcept { return canvas_; }
    HBITMAP Handle() const noexcept { return bitmap_.get(); }

    // Pixel rows, top row first, 3 bytes per pixel (blue, green, red), each row padded to 4 bytes.
    uint8_t* ScanLine(int32_t row);
    int32_t Stride() const noexcept { return (width_ * 3 + 3) & ~3; }

private:
    void LoadFromHandle(HBITMAP source, const std::string& name);

    UniqueDC dc_;
    HGDIOBJ original_;
    UniqueBitmap bitmap_;
    uint8_t* bits_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    Canvas canvas_;
};

} // namespace ss
