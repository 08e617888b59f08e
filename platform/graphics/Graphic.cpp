/*
 * Gives every picture operation a default body that raises EAbstractError, so a picture class
 * overrides only what it supports. File loading and saving are built on the stream methods and
 * reach the overrides through virtual calls.
 */
#include "platform/graphics/Graphic.h"

#include "platform/core/Stream.h"

namespace ss {

void Graphic::Draw(Canvas&, const RECT&) {
    throw EAbstractError();
}
// Because this throws as well, Canvas::Draw works only with classes that override GetEmpty.
bool Graphic::GetEmpty() {
    throw EAbstractError();
}
int32_t Graphic::GetWidth() {
    throw EAbstractError();
}
int32_t Graphic::GetHeight() {
    throw EAbstractError();
}
void Graphic::SetWidth(int32_t) {
    throw EAbstractError();
}
void Graphic::SetHeight(int32_t) {
    throw EAbstractError();
}
void Graphic::LoadFromStream(Stream&) {
    throw EAbstractError();
}
void Graphic::SaveToStream(Stream&) {
    throw EAbstractError();
}
void Graphic::LoadFromClipboardFormat(UINT, HANDLE, HPALETTE) {
    throw EAbstractError();
}
void Graphic::SaveToClipboardFormat(UINT&, HANDLE&, HPALETTE&) {
    throw EAbstractError();
}

void Graphic::LoadFromFile(const std::string& fileName) {
    // The stream is closed when this returns or throws.
    FileStream stream(fileName, FileMode::OpenReadDenyWrite);
    LoadFromStream(stream);
}

void Graphic::SaveToFile(const std::string& fileName) {
    FileStream stream(fileName, FileMode::CreateExclusive);
    SaveToStream(stream);
}

} // namespace ss
