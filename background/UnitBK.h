#pragma once
// TFormBK: the maximised window behind the setup wizard. It shows the package's gradient, the title in
// the top-left corner and the copyright line in the bottom-right corner, each over a drop shadow, and
// the package's JPEG picture centred when there is one. As the first window made it is the main
// window: its show handler shows the wizard attached to it, and closing it ends the message loop.
#include <cstdint>
#include <memory>
#include <string>

#include "background/UnitBackground.h"
#include "install/package/InstallData.h"
#include "platform/graphics/JpegImage.h"
#include "platform/theme/ThemeEngine.h"
#include "platform/theme/ThemeForm.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

namespace ss {

// Left (or top) of a picture centred in a client extent: the signed difference halved toward minus
// infinity, so a picture wider by an odd number loses the extra column on the left (101: 51 and 50).
constexpr std::int32_t CentredPictureOffset(std::int32_t clientExtent, std::int32_t pictureExtent) {
    return (clientExtent - pictureExtent) >> 1;
}

class TFormBK : public ui::Form {
public:
    // Reads the header values, which outlive the window, and the picture from `documentDir`.
    TFormBK(const TInstallData& installData, std::string documentDir);
    ~TFormBK() override;

    // The wizard, made after this window: shown by this window's show handler, and its theme engine is
    // the one this window's frame follows. Both outlive this window's showing.
    void AttachWizard(ui::Form& wizard, theme::ThemeEngine& engine);

    // The form's own names; each "2" label is the shadow drawn under its "1" label.
    ui::Label& LabelCopyright2;     // the copyright line's shadow, bottom right
    ui::Label& LabelTitle2;         // the title's shadow, top left
    ui::Label& LabelTitle1;         // the title
    ui::Label& LabelCopyright1;     // the copyright line
    theme::ThemeForm& TeThemeForm1; // the frame, following the wizard's theme

    // The decoded background picture, or null.
    JpegImage* Picture() const noexcept { return BackBitmap.get(); }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FormCreate();
    void FormShow();
    void FormPaint();
    void FormClose(ui::CloseAction& action);
    void LoadBackgroundPicture();
    LRESULT OnActivateWizard();

    const TInstallData& InstallData;
    const std::string DocumentDir;
    std::unique_ptr<TBackground> Background;
    std::unique_ptr<JpegImage> BackBitmap;
    ui::Form* Wizard = nullptr; // null until a wizard is attached
};

} // namespace ss
