#pragma once
// TPanel: a container with an outer and an inner bevel.
#include "platform/ui/Container.h"
#include "platform/ui/FormDescription.h"

namespace ss::ui {

class Panel : public Container {
public:
    static const ComponentClass Class;
    Panel(const ComponentDesc& desc, BuildContext& context);

protected:
    RECT AlignArea() const override;
    void PaintBackground(HDC dc, const RECT& area) override;

private:
    int BevelWidth() const;
    PanelBevel inner_;
    PanelBevel outer_;
};

} // namespace ss::ui
