#include "platform/graphics/Picture.h"

#include "platform/core/Format.h"

namespace ss {
namespace {

// The text after the file name's last dot; empty when the name has none.
std::string ExtensionOf(const std::string& fileName) {
    const size_t dot = fileName.find_last_of(".\\:");
    return dot != std::string::npos && fileName[dot] == '.' ? fileName.substr(dot + 1) : std::string();
}

} // namespace

void Picture::LoadFromFile(const std::string& fileName) {
    const std::string extension = ExtensionOf(fileName);
    const FileFormat* format = formats_.Find(extension);
    if (!format) throw EInvalidGraphic(FormatStr("Unknown picture file extension (.%s)", {extension}));
    std::unique_ptr<Graphic> graphic = format->factory();
    graphic->LoadFromFile(fileName);
    graphic_ = std::move(graphic);
}

} // namespace ss
