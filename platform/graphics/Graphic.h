#pragma once
// The picture base class. Operations a picture class does not provide raise EAbstractError.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/core/Exception.h"

namespace ss {

class Canvas;
class Stream;

// Picture data that a reader rejects ("Bitmap image is not valid", ...).
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

class Graphic {
public:
    Graphic() = default;
    virtual ~Graphic() = default;
    Graphic(const Graphic&) = delete;
    Graphic& operator=(const Graphic&) = delete;

    virtual void Draw(Canvas& canvas, const RECT& rect);
    virtual bool GetEmpty();
    virtual int32_t GetWidth();
    virtual int32_t GetHeight();
    virtual void SetWidth(int32_t width);
    virtual void SetHeight(int32_t height);
    virtual void LoadFromStream(Stream& stream);
    virtual void SaveToStream(Stream& stream);
    virtual void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette);
    virtual void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette);

    // Opens the file read-only, denying writers, and loads it through LoadFromStream.
    virtual void LoadFromFile(const std::string& fileName);
    // Creates the file, then writes it through SaveToStream.
    virtual void SaveToFile(const std::string& fileName);
};

} // namespace ss
