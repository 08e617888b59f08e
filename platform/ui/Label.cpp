#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/system/Handles.h"
#include "platform/ui/Container.h"
#include "platform/ui/Gdi.h"
#include "platform/core/Utf8Wide.h"

namespace ss::ui {

const ComponentClass Label::Class{"TLabel", MakeComponent<Label>};

Label::Label(const ComponentDesc& desc, BuildContext& context)
    : GraphicControl(desc, context), caption_(desc.caption ? desc.caption : ""), alignment_(desc.alignment),
      wordWrap_(desc.wordWrap), autoSize_(desc.autoSize.value_or(true)), transparent_(desc.transparent),
      showAccelChar_(desc.showAccelChar) {
    AdjustBounds();
}

void Label::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    AdjustBounds();
    Invalidate();
    if (Parent()) Parent()->AnnounceTextChange(*this);
}

std::optional<std::string> Label::AccessibleText() const {
    return showAccelChar_ ? ShownCaption(caption_) : caption_;
}

void Label::FontChanged() {
    AdjustBounds();
    Invalidate();
}

UINT Label::DrawFlags() const {
    const UINT align = alignment_ == TextAlignment::Right    ? DT_RIGHT
                       : alignment_ == TextAlignment::Center ? DT_CENTER
                                                             : DT_LEFT;
    return align | DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | (showAccelChar_ ? 0 : DT_NOPREFIX);
}

void Label::AdjustBounds() {
    if (!autoSize_ && !wordWrap_) return;
    WindowDC screen(nullptr);
    // An empty caption still measures one line, as the designer shows it.
    const std::string text = caption_.empty() ? std::string(" ") : caption_;
    Selection font(screen.dc(), FontHandleFor(Font(), Dpi(), text));
    RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
    DrawTextW(screen.dc(), ToWide(text).c_str(), -1, &r,
              (DrawFlags() & ~(DT_RIGHT | DT_CENTER)) | DT_CALCRECT);
    RECT bounds = BoundsRect();
    if (!autoSize_) {
        // A label of fixed size that wraps keeps its designed size, and grows downwards, as far as its
        // parent has room, only where its text takes more lines than that (a long title, or the wider face
        // that another alphabet is drawn in).
        const int room = Parent() ? Parent()->ClientHeight() - bounds.top : 0;
        if (r.bottom <= Height() || room <= Height()) return;
        bounds.bottom = bounds.top + std::min<int>(r.bottom, room);
        SetBounds(bounds);
        return;
    }
    if (alignment_ == TextAlignment::Right && !wordWrap_)
        bounds.left = bounds.right - r.right;
    else
        bounds.right = bounds.left + r.right;
    bounds.bottom = bounds.top + r.bottom;
    SetBounds(bounds);
}

void Label::Paint(HDC dc) {
    RECT r = BoundsRect();
    if (!transparent_) FillSolid(dc, r, ColorToRGB(GetColor()));
    Selection font(dc, FontHandleFor(Font(), Dpi(), caption_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Enabled() ? Font().color : clGrayText));
    DrawTextW(dc, ToWide(caption_).c_str(), -1, &r, DrawFlags());
}

} // namespace ss::ui
