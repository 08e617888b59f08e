/*
 * Loads an album file's picture into the bitmap that drawing and sizing read, and registers the
 * format with the picture-format list.
 */
#include "graphics/UnitPHOGraphic.h"

#include "graphics/AlbumFile.h"

namespace ss {

void TPHOImage::LoadFromStream(Stream& stream) {
    if (const auto picture = ReadAlbumPicture(stream)) FBitmap.Assign(*picture);
}

void RegisterPHOGraphic(FileFormatList& list) {
    list.Register("pho", "Vantrel Photo Album File", "", 0, false,
                  [] { return std::make_unique<TPHOImage>(); });
}

} // namespace ss
