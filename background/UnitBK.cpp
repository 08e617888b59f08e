#include "background/UnitBK.h"

#include <utility>

#include "install/package/PackageDocuments.h"
#include "platform/core/Utf8Wide.h"
#include "platform/ui/Application.h"
#include "resources/FormBK.h"

namespace ss {

namespace {

// Posted by the show handler; handled once this window is on the screen.
constexpr UINT kActivateWizard = WM_APP + 2;

} // namespace

TFormBK::TFormBK(const TInstallData& installData, std::string documentDir)
    : Form(FormBKDesc()), LabelCopyright2(Find<ui::Label>("LabelCopyright2")),
      LabelTitle2(Find<ui::Label>("LabelTitle2")), LabelTitle1(Find<ui::Label>("LabelTitle1")),
      LabelCopyright1(Find<ui::Label>("LabelCopyright1")),
      TeThemeForm1(Find<theme::ThemeForm>("TeThemeForm1")), InstallData(installData),
      DocumentDir(std::move(documentDir)) {
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnPaint = [this] { FormPaint(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

TFormBK::~TFormBK() = default;

// The frame follows the wizard's theme. The wizard is made after this window, so its engine comes here,
// before this window is first seen.
void TFormBK::AttachWizard(ui::Form& wizard, theme::ThemeEngine& engine) {
    Wizard = &wizard;
    TeThemeForm1.SetEngine(&engine);
}

void TFormBK::FormCreate() {
    TeThemeForm1.SetCaption(ToWide("Setup - " + InstallData.Title));
}

void TFormBK::FormShow() {
    // The whole screen, not the client area: the far end of the gradient may lie beyond the client edge.
    Background =
        std::make_unique<TBackground>(Canvas(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    Background->SetStartColor(static_cast<COLORREF>(InstallData.BackgroundStartColor));
    Background->SetEndColor(static_cast<COLORREF>(InstallData.BackgroundEndColor));
    Background->SetDirection(static_cast<TGradientDirection>(InstallData.BackgroundDirection & 0xFF));

    LabelTitle1.SetCaption(ui::LiteralCaption(InstallData.Title));
    LabelTitle2.SetCaption(LabelTitle1.Caption());
    LabelCopyright1.SetCaption(ui::LiteralCaption(InstallData.Copyright));
    LabelCopyright2.SetCaption(LabelCopyright1.Caption());

    // A picture that cannot be read is reported, and the wizard still comes: without it the user would
    // face an empty background with no way on.
    try {
        LoadBackgroundPicture();
    } catch (...) {
        ui::Application::HandleException();
    }

    if (!Wizard) return;
    Wizard->Show();
    // Showing this window maximised activates it after this handler; the wizard, which stays in front,
    // takes the keyboard back once that has happened.
    PostMessageW(Handle(), kActivateWizard, 0, 0);
}

void TFormBK::LoadBackgroundPicture() {
    BackBitmap.reset();
    if (!InstallData.HasBackgroundImage) return;
    auto picture = std::make_unique<JpegImage>();
    picture->LoadFromFile(DocumentPath(DocumentDir, InstallData, Document::Picture));
    BackBitmap = std::move(picture);
}

void TFormBK::FormPaint() {
    if (Background) Background->Draw();
    if (BackBitmap) {
        auto& picture = *BackBitmap;
        Canvas().Draw(CentredPictureOffset(ClientWidth(), picture.GetWidth()),
                      CentredPictureOffset(ClientHeight(), picture.GetHeight()), picture);
    }
}

void TFormBK::FormClose(ui::CloseAction&) {
    BackBitmap.reset();
}

LRESULT TFormBK::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kActivateWizard: return OnActivateWizard();
    default: return Form::HandleMessage(message, wParam, lParam);
    }
}

LRESULT TFormBK::OnActivateWizard() {
    if (Wizard && Wizard->Showing()) SetForegroundWindow(Wizard->Handle());
    return 0;
}

} // namespace ss
