#pragma once
// The JPEG picture class: decodes at full size into a 24-bit bitmap and draws it stretched.
#include "platform/graphics/Bitmap.h"

namespace ss {

class JpegImage : public Graphic {
public:
    void Draw(Canvas& canvas, const RECT& rect) override { canvas.StretchDraw(rect, bitmap_); }
    bool GetEmpty() override { return bitmap_.GetEmpty(); }
    int32_t GetWidth() override { return bitmap_.GetWidth(); }
    int32_t GetHeight() override { return bitmap_.GetHeight(); }
    // Decodes the stream from its position to its end; on an error the previous picture stays.
    void LoadFromStream(Stream& stream) override;

    Bitmap& GetBitmap() noexcept { return bitmap_; }

private:
    Bitmap bitmap_;
};

} // namespace ss
