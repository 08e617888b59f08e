#pragma once
// TImage: a bitmap painted by its parent, from the program's resources or set by code. Pictures are
// drawn scaled to the form's dpi.
#include "platform/graphics/Bitmap.h"
#include "platform/ui/Control.h"

namespace ss::ui {

class Image : public GraphicControl {
public:
    static const ComponentClass Class;
    Image(const ComponentDesc& desc, BuildContext& context);

    ss::Bitmap& Picture() noexcept { return picture_; }
    // Call after changing the picture.
    void PictureChanged();

    void Paint(HDC dc) override;

private:
    SIZE ScaledPictureSize();

    ss::Bitmap picture_;
    bool autoSize_;
    bool center_;
};

} // namespace ss::ui
