#pragma once
// The album picture class: reads the JPEG picture an album file carries and draws it stretched.
// Only reading is provided; saving, resizing and the clipboard stay abstract.
// Install.exe registers the format at start-up but never loads an album file: no document is one.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FileFormatList.h"

namespace ss {

class TPHOImage : public Graphic {
public:
    void Draw(Canvas& canvas, const RECT& rect) override { canvas.StretchDraw(rect, FBitmap); }
    bool GetEmpty() override { return FBitmap.GetEmpty(); }
    int32_t GetWidth() override { return FBitmap.GetWidth(); }
    int32_t GetHeight() override { return FBitmap.GetHeight(); }
    // A file without a picture (length 0 or less) keeps the previous one, and so does an error.
    void LoadFromStream(Stream& stream) override;

private:
    Bitmap FBitmap;
};

// Start-up calls this once, as the picture-format list's last registration: "pho", no format kinds,
// no replacing (a second call raises "Attempt to register pho twice.").
void RegisterPHOGraphic(FileFormatList& list = FileFormats());

} // namespace ss
