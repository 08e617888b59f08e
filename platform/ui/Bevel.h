#pragma once
// TBevel: an etched box or line painted by its parent.
#include "platform/ui/Control.h"
#include "platform/ui/FormDescription.h"

namespace ss::ui {

class Bevel : public GraphicControl {
public:
    static const ComponentClass Class;
    Bevel(const ComponentDesc& desc, BuildContext& context);
    void Paint(HDC dc) override;

private:
    BevelShape shape_;
    BevelStyle style_;
};

} // namespace ss::ui
