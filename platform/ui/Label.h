#pragma once
// TLabel: text painted by its parent over the parent's surface. "&" underlines the next character and
// is not drawn ("&&" draws one "&"). Auto-size fits the bounds to the text; a right-justified label then
// keeps its right edge and grows to the left.
#include <string>

#include "platform/ui/Caption.h"
#include "platform/ui/Control.h"
#include "platform/ui/FormDescription.h"

namespace ss::ui {

class Label : public GraphicControl {
public:
    static const ComponentClass Class;
    Label(const ComponentDesc& desc, BuildContext& context);

    const std::string& Caption() const noexcept { return caption_; }
    void SetCaption(const std::string& caption);
    TextAlignment Alignment() const noexcept { return alignment_; }

    void Paint(HDC dc) override;
    std::optional<std::string> AccessibleText() const override;

protected:
    void FontChanged() override;

private:
    UINT DrawFlags() const;
    void AdjustBounds();

    std::string caption_;
    TextAlignment alignment_;
    bool wordWrap_;
    bool autoSize_;
    bool transparent_;
    bool showAccelChar_;
};

} // namespace ss::ui
