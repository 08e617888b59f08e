#pragma once
// Windowed controls that hold other controls: they lay their children out (align, anchors), paint
// their graphic children over their own surface, and reflect child notifications back to the child.
#include <vector>

#include "platform/ui/WinControl.h"

namespace ss::ui {

class Container : public WinControl, public AccessibleSource {
public:
    using WinControl::WinControl;

    Container* AsContainer() noexcept override { return this; }

    // The texts painted over this container's surface, for screen readers.
    std::vector<AccessiblePart> AccessibleParts() override;
    // Tells screen readers that `child`'s text has changed.
    void AnnounceTextChange(const GraphicControl& child);

    void AddChild(Control& child);
    void RemoveChild(Control& child);
    const std::vector<Control*>& Children() const noexcept { return children_; }

    int ClientWidth() const;
    int ClientHeight() const;
    void InvalidateArea(const RECT& area);

    // Places the aligned children (top, bottom, left, right, then the one that fills the rest).
    void Realign();

    // Paints this container's surface (background and graphic children) over `area`, in client
    // coordinates; transparent children draw their parent's surface behind them with it.
    void PaintSurface(HDC dc, const RECT& area);

protected:
    // The client area minus what the container draws around it (panel bevels).
    virtual RECT AlignArea() const;
    virtual void PaintBackground(HDC dc, const RECT& area);
    void PaintGraphicChildren(HDC dc, const RECT& area);
    // Paints through an off-screen buffer (forms paint straight onto the window).
    virtual bool Buffered() const { return true; }
    virtual void PaintWindow(HDC dc, const RECT& area) { PaintSurface(dc, area); }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    AccessibleSource* Accessible() override { return this; }

    LRESULT OnPaint();
    LRESULT OnSize(WPARAM kind);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItem(LPARAM lParam);
    LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::vector<Control*> children_;
    SIZE lastClientSize_{};
};

} // namespace ss::ui
