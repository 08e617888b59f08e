#pragma once
// The picture-format list: which picture class reads a file, chosen by the file's extension.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Graphic.h"

namespace ss {

// Kinds of a format, combined as bits; the empty set is allowed.
enum FormatKind : unsigned { fkRaster = 1, fkVector = 2 };

using GraphicFactory = std::function<std::unique_ptr<Graphic>()>;

struct FileFormat {
    std::string extension; // without the dot, as registered
    std::string description;
    unsigned kinds = 0;
    GraphicFactory factory;
};

class FileFormatList {
public:
    // The individual description wins over the shared one when it is not empty. An extension that is
    // already there is replaced when `replace` is set, else refused: "Attempt to register %s twice."
    void Register(const std::string& extension, const std::string& sharedDescription,
                  const std::string& individualDescription, unsigned kinds, bool replace,
                  GraphicFactory factory);
    // Letters compared without regard to case; nullptr when the extension is not registered.
    const FileFormat* Find(const std::string& extension) const;
    const std::vector<FileFormat>& Formats() const noexcept { return formats_; }

private:
    std::vector<FileFormat> formats_;
};

// The process-wide list, holding the BMP and JPEG formats from the start.
FileFormatList& FileFormats();

} // namespace ss
