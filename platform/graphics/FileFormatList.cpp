/*
 * Holds the registered picture formats in a vector and searches it linearly by extension,
 * upper-casing both sides on each comparison. Register appends a new extension, replaces a
 * matching entry in place, or throws on a duplicate. FileFormats builds the process-wide list on
 * its first call, with one BMP extension and four JPEG extensions.
 */
#include "platform/graphics/FileFormatList.h"

#include <windows.h>

#include "platform/core/Format.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/core/Utf8Wide.h"

namespace ss {
namespace {

// As Windows compares names: letters of every alphabet in upper case.
std::string Upper(const std::string& text) {
    // Converted to UTF-16 first so that CharUpperBuffW folds letters outside ASCII as well; for
    // example, "jpg" and "JPG" both become "JPG".
    std::wstring wide = ToWide(text);
    if (!wide.empty()) CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8FromWide(wide);
}

template <class T> GraphicFactory FactoryOf() {
    // Each call of the returned factory makes a new, default-constructed picture of type T.
    return [] { return std::make_unique<T>(); };
}

} // namespace

void FileFormatList::Register(const std::string& extension, const std::string& sharedDescription,
                              const std::string& individualDescription, unsigned kinds, bool replace,
                              GraphicFactory factory) {
    // An empty individual description falls back to the shared one, so all four JPEG extensions
    // read "JPEG Image File".
    FileFormat format{extension, individualDescription.empty() ? sharedDescription : individualDescription,
                      kinds, std::move(factory)};
    for (FileFormat& existing : formats_) {
        if (Upper(existing.extension) != Upper(extension)) continue;
        if (!replace) throw EInvalidGraphic(FormatStr("Attempt to register %s twice.", {extension}));
        // A replaced entry keeps its place in the list order.
        existing = std::move(format);
        return;
    }
    formats_.push_back(std::move(format));
}

const FileFormat* FileFormatList::Find(const std::string& extension) const {
    const std::string wanted = Upper(extension);
    for (const FileFormat& format : formats_)
        if (Upper(format.extension) == wanted) return &format;
    return nullptr;
}

FileFormatList& FileFormats() {
    // A function-local static is built once, on the first call; the startup registrations never
    // clash because their extensions all differ.
    static FileFormatList list = [] {
        FileFormatList l;
        l.Register("bmp", "Bitmaps", "", fkRaster, false, FactoryOf<Bitmap>());
        for (const char* ext : {"jpg", "jpeg", "jpe", "jfif"})
            l.Register(ext, "JPEG Image File", "", fkRaster, false, FactoryOf<JpegImage>());
        return l;
    }();
    return list;
}

} // namespace ss
