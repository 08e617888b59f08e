#pragma once
// A picture of whatever class its file's extension names in the picture-format list.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/FileFormatList.h"

namespace ss {

class Picture {
public:
    explicit Picture(const FileFormatList& formats = FileFormats()) : formats_(formats) {}

    // Raises "Unknown picture file extension (.%s)" for an unregistered extension; on any error the
    // previous graphic stays.
    void LoadFromFile(const std::string& fileName);

    Graphic* GetGraphic() const noexcept { return graphic_.get(); }
    int32_t GetWidth() const { return graphic_ ? graphic_->GetWidth() : 0; }
    int32_t GetHeight() const { return graphic_ ? graphic_->GetHeight() : 0; }

private:
    const FileFormatList& formats_;
    std::unique_ptr<Graphic> graphic_;
};

} // namespace ss
