// The background window in-process under Wine: caption and texts, the labels' places, the gradient over
// the screen's size, the centred picture, and what happens without a picture or with a bad one.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "background/UnitBK.h"
#include "globe/UnitGlobe.h"
#include "platform/core/Stream.h"
#include "platform/theme/ThemeEngine.h"
#include "platform/theme/ThemeForm.h"
#include "platform/ui/Application.h"
#include "tests/support/LabelPaint.h"
#include "tests/support/BoxWatcher.h"
#include "tests/support/JpegTestEncoder.h"
#include "tests/support/PixelSurface.h"

using namespace ss;
using ss::test::BoxWatcher;
using ss::test::PixelSurface;

namespace {

// The values are in COLORREF layout, red in the low byte; Rgb converts them before they are
// compared with captured pixels.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kMagenta = 0xFF00FF; // 0x00BBGGRR

// 0x00RRGGBB as PixelSurface reads it, from 0x00BBGGRR.
uint32_t Rgb(COLORREF c) {
    // Red and blue trade places: COLORREF 0x0000FF (red) becomes 0xFF0000.
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Each of the three 8-bit channels of rgb must lie within tolerance of the matching channel of the
// converted expected colour; one channel off by more than 24 fails the whole comparison, which
// leaves room for JPEG's lossy colours.
bool Near(uint32_t rgb, COLORREF expected, int tolerance = 24) {
    const uint32_t e = Rgb(expected);
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((e >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The stream is closed when the function returns, and the form can only read the file after
    // that, because an exclusive stream cannot be opened a second time while it is open.
    FileStream file(path, FileMode::CreateExclusive);
    file.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// A stand-in for the wizard: a stay-on-top form with a theme engine.
ui::FormDesc WizardDesc() {
    // The array is static so that it stays alive after the function returns the description that
    // points at it.
    static constexpr ui::ComponentDesc kEngine[] = {
        {.name = "TeThemeEngine1", .type = &theme::ThemeEngine::Class, .theme = "MetalLuna"}};
    return {.name = "FormMain",
            .caption = "Wizard",
            .clientWidth = 200,
            .clientHeight = 100,
            .position = ui::FormPosition::ScreenCenter,
            .stayOnTop = true,
            .components = kEngine};
}

class FormBKTest : public ::testing::Test {
protected:
    // Every test changes data before calling Create, because the form takes its title, colours,
    // direction and picture from data when it is created or shown.
    FormBKTest() {
        app.SetTitle("Setup");
        data.Title = "My Saver";
        data.Copyright = "(c) 2004 Maker";
        data.BackgroundStartColor = 0;
        data.BackgroundEndColor = 0x00FFFFFF;
        data.BackgroundDirection = 0;
    }

    // Start-up's order: the background window first (the main window), then the wizard attached to it.
    TFormBK& Create() {
        // AttachWizard hands the background the wizard's theme engine, and the frame later uses
        // that engine, as the theme test checks.
        TFormBK& bk = app.CreateForm<TFormBK>(data, tempDir);
        wizard = &app.CreateForm<ui::Form>(WizardDesc());
        bk.AttachWizard(*wizard, wizard->Find<theme::ThemeEngine>("TeThemeEngine1"));
        return bk;
    }

    void ShowAndPaint(TFormBK& bk) {
        bk.Show();
        // UpdateWindow sends the first paint at once, and ProcessMessages then handles whatever
        // showing and maximising queued.
        UpdateWindow(bk.Handle());
        app.ProcessMessages();
    }

    // The client area as it is on the screen, with the wizard moved out of the way.
    std::unique_ptr<PixelSurface> Snapshot(TFormBK& bk) {
        // The wizard is topmost and would cover part of the capture. RDW_ALLCHILDREN together with
        // RDW_UPDATENOW repaints the labels as well before the pixels are read.
        ShowWindow(wizard->Handle(), SW_HIDE);
        RedrawWindow(bk.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        app.ProcessMessages();
        auto surface = std::make_unique<PixelSurface>(bk.ClientWidth(), bk.ClientHeight());
        ss::test::Capture(bk.Handle(), *surface);
        return surface;
    }

    // This sets the switch and the bare file name that the form joins to tempDir, and returns that
    // joined path for the test to write the picture to; it must run before the form loads the
    // picture.
    std::string PicturePath(const char* name) {
        data.HasBackgroundImage = 1;
        data.BackgroundImageFile = name;
        return tempDir + "\\" + name;
    }

    ui::Application app;
    const std::string tempDir = GetTempDir();
    TInstallData data;
    ui::Form* wizard = nullptr;
};

} // namespace

// Each offset is floor((client - picture) / 2). For 800 and 901 that is -101 / 2, which gives -51,
// not the -50 that truncation would give. For 800 and 803 it is -2, and for 0 and 1 it is -1
// rather than 0.
TEST(CentredPictureOffset, HalvesTheSignedDifferenceTowardMinusInfinity) {
    struct Case {
        int client, picture, offset;
    } cases[] = {
        {800, 901, -51}, // 101 wider: 51 columns cut on the left, 50 on the right
        {800, 800, 0},   {800, 701, 49}, {800, 802, -1}, {800, 803, -2}, {1, 0, 0}, {0, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredPictureOffset(c.client, c.picture), c.offset) << c.client << " - " << c.picture;
}

TEST_F(FormBKTest, CaptionAndBothLabelPairsCarryTitleAndCopyright) {
    TFormBK& bk = Create();
    EXPECT_EQ(bk.Caption(), "Setup - My Saver"); // set at creation, before the window is shown
    // The caption is already complete while the window is still hidden.
    EXPECT_FALSE(bk.Showing());
    ShowAndPaint(bk);
    EXPECT_EQ(bk.LabelTitle1.Caption(), "My Saver");
    EXPECT_EQ(bk.LabelTitle2.Caption(), "My Saver");
    EXPECT_EQ(bk.LabelCopyright1.Caption(), "(c) 2004 Maker");
    EXPECT_EQ(bk.LabelCopyright2.Caption(), "(c) 2004 Maker");
    // Showing maximises the background window.
    EXPECT_TRUE(IsZoomed(bk.Handle()));
}

TEST_F(FormBKTest, TitleAndCopyrightShowAsWrittenTheirAmpersandsToo) {
    // A lone trailing ampersand and a doubled one must both paint literally, and must not be taken
    // as accelerator prefixes.
    data.Title = "Tom & Jerry &";
    data.Copyright = "(c) Smith & Sons && Co";
    TFormBK& bk = Create();
    ShowAndPaint(bk);
    EXPECT_TRUE(ss::test::PaintsAsWritten(bk.LabelTitle1, data.Title));
    EXPECT_TRUE(ss::test::PaintsAsWritten(bk.LabelTitle2, data.Title));
    EXPECT_TRUE(ss::test::PaintsAsWritten(bk.LabelCopyright1, data.Copyright));
    EXPECT_TRUE(ss::test::PaintsAsWritten(bk.LabelCopyright2, data.Copyright));
}

TEST_F(FormBKTest, WizardStandsInFrontAndHasTheKeyboard) {
    TFormBK& bk = Create();
    ShowAndPaint(bk);
    ASSERT_TRUE(wizard->Showing());
    EXPECT_TRUE(GetWindowLongA(wizard->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    bool wizardAbove = false;
    // The loop walks from the background window toward the top of the z-order; the wizard only has
    // to appear somewhere above it, not directly above.
    for (HWND w = GetWindow(bk.Handle(), GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        wizardAbove = wizardAbove || w == wizard->Handle();
    EXPECT_TRUE(wizardAbove);
    EXPECT_EQ(GetActiveWindow(), wizard->Handle()) << "activated after the background came up";
}

TEST_F(FormBKTest, FrameIsAToolWindowWithoutButtonsThatFollowsTheWizardsTheme) {
    TFormBK& bk = Create();
    EXPECT_EQ(bk.TeThemeForm1.Caption(), L"Setup - My Saver");
    EXPECT_EQ(bk.Frame(), &bk.TeThemeForm1);
    EXPECT_FALSE(bk.TeThemeForm1.HasCloseBox());
    // The frame itself is not stay-on-top; only the wizard is.
    EXPECT_FALSE(bk.TeThemeForm1.StayOnTop());
    EXPECT_TRUE(GetWindowLongA(bk.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    ShowAndPaint(bk);
    auto& engine = wizard->Find<theme::ThemeEngine>("TeThemeEngine1");
    EXPECT_EQ(bk.TeThemeForm1.Engine(), &engine);
    // This is checked again after showing, so that showing does not make the background topmost.
    EXPECT_FALSE(GetWindowLongA(bk.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(FormBKTest, EmptyTitleLeavesTheCaptionPrefixAlone) {
    data.Title.clear();
    data.Copyright.clear();
    TFormBK& bk = Create();
    // With an empty title the separator is still appended, and the caption ends in "Setup - ".
    EXPECT_EQ(bk.Caption(), "Setup - ");
    ShowAndPaint(bk);
    EXPECT_EQ(bk.LabelTitle1.Caption(), "");
    EXPECT_EQ(bk.LabelCopyright2.Caption(), "");
}

TEST_F(FormBKTest, ShadowsLieBehindAndBelowTheirTexts) {
    TFormBK& bk = Create();
    ShowAndPaint(bk);
    EXPECT_EQ(bk.LabelTitle2.Left() - bk.LabelTitle1.Left(), 2);
    EXPECT_EQ(bk.LabelTitle2.Top() - bk.LabelTitle1.Top(), 2);
    EXPECT_EQ(bk.LabelCopyright2.Left() - bk.LabelCopyright1.Left(), 1);
    EXPECT_EQ(bk.LabelCopyright2.Top() - bk.LabelCopyright1.Top(), 1);
    EXPECT_EQ(bk.LabelTitle1.Left(), 6);
    EXPECT_EQ(bk.LabelTitle1.Top(), 6);
}

TEST_F(FormBKTest, CopyrightLabelsKeepTheirDistancesWhenMaximisedAndWhenLonger) {
    for (const char* copyright :
         {"(c)", "Copyright (c) 2004 by a maker with a very long name indeed, all rights kept"}) {
        data.Copyright = copyright;
        // This form is built directly rather than through app, and it is not yet shown, so the
        // first distances come from the unmaximised design height of 453.
        TFormBK bk(data, tempDir);
        // The bottom distances depend on the font's height; the anchors keep whatever the design gives.
        ASSERT_EQ(bk.ClientHeight(), 453);
        const int bottom1 = 453 - bk.LabelCopyright1.BoundsRect().bottom;
        const int bottom2 = 453 - bk.LabelCopyright2.BoundsRect().bottom;
        EXPECT_EQ(bottom1 - bottom2, 1);
        ShowAndPaint(bk);
        const int width = bk.ClientWidth();
        ASSERT_GT(width, 688);
        // After maximising, the distances to the right and bottom edges stay at 13 and 12 whatever
        // the text's length, so both labels keep to the bottom-right corner.
        EXPECT_EQ(width - bk.LabelCopyright1.BoundsRect().right, 13) << copyright;
        EXPECT_EQ(width - bk.LabelCopyright2.BoundsRect().right, 12) << copyright;
        EXPECT_EQ(bk.ClientHeight() - bk.LabelCopyright1.BoundsRect().bottom, bottom1) << copyright;
        EXPECT_EQ(bk.ClientHeight() - bk.LabelCopyright2.BoundsRect().bottom, bottom2) << copyright;
        if (std::string(copyright).size() > 20) {
            EXPECT_GT(bk.LabelCopyright1.Width(), 67) << "grown to the left";
            // The shadow grows with its text, keeping the 1-pixel offset.
            EXPECT_EQ(bk.LabelCopyright2.Width(), bk.LabelCopyright1.Width());
        }
    }
}

TEST_F(FormBKTest, GradientSpansTheScreenFromTheClientOrigin) {
    data.BackgroundDirection = 2; // top to bottom: the last bands lie below the client area
    TFormBK& bk = Create();
    ShowAndPaint(bk);
    const auto shown = Snapshot(bk);

    // The reference is painted with the whole screen's size, the fixture's black-to-white colours
    // and the top-to-bottom direction. The form's pixels must match it row for row along a middle
    // column, which shows that the form paints its gradient over the screen's height, starting at
    // the client origin.
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    PixelSurface reference(sw, sh);
    ss::Canvas canvas(reference.dc());
    TBackground painter(canvas, sw, sh);
    painter.SetStartColor(0);
    painter.SetEndColor(0x00FFFFFF);
    painter.SetDirection(gdTopToBottom);

    const int x = bk.ClientWidth() / 2; // clear of the labels
    for (int y = 0; y < bk.ClientHeight(); ++y) ASSERT_EQ(shown->At(x, y), reference.At(x, y)) << "row " << y;
    // The low byte is blue; on the last client row it is still below full white.
    EXPECT_LT(shown->At(x, bk.ClientHeight() - 1) & 0xFF, 255u)
        << "the end colour lies beyond the client area";
}

TEST_F(FormBKTest, DirectionAboveThreeLeavesTheWindowsOwnBackground) {
    data.BackgroundDirection = 0x0104; // only the low byte counts: 4
    TFormBK& bk = Create();
    ShowAndPaint(bk);
    const auto shown = Snapshot(bk);
    // Direction 4 paints nothing, so three columns across the middle row show the form's own
    // colour.
    const uint32_t own = Rgb(ui::ColorToRGB(bk.GetColor()));
    for (int x : {0, bk.ClientWidth() / 2, bk.ClientWidth() - 1})
        EXPECT_EQ(shown->At(x, bk.ClientHeight() / 2), own);
}

TEST_F(FormBKTest, LowByteOfTheDirectionSelectsTheGradient) {
    data.BackgroundDirection = 0x7F01; // right to left: black on the right
    TFormBK& bk = Create();
    ShowAndPaint(bk);
    const auto shown = Snapshot(bk);
    const int y = bk.ClientHeight() / 2;
    // In the captured 0x00RRGGBB layout the low byte is blue: almost white on the left, almost
    // black on the right.
    EXPECT_GT(shown->At(0, y) & 0xFF, 0xF0u);
    EXPECT_LT(shown->At(bk.ClientWidth() - 1, y) & 0xFF, 0x10u);
}

TEST_F(FormBKTest, PictureIsCentredWithTheSignedHalfDifference) {
    // The client size of the maximised window, learnt from a first window.
    // Shown once without a picture to learn the maximised client size, then again with one.
    TFormBK& bk = Create();
    ShowAndPaint(bk);
    const int cw = bk.ClientWidth(), ch = bk.ClientHeight();
    // The picture is read when the form is shown, so the file can be written between Hide and the
    // second Show without changing the client size.
    bk.Hide();
    // With both ends of the gradient black, everything outside the picture is black.
    data.BackgroundEndColor = 0; // a black background around the picture
    // 101 columns wider (X = -51), 99 rows lower (Y = 49); columns left of 51 red, the rest green.
    WriteFile(PicturePath("bk-wide.jpg"),
              ss::test::EncodeJpeg(cw + 101, ch - 99, [](int x, int) { return x < 51 ? kRed : kGreen; }));
    ShowAndPaint(bk);
    ASSERT_NE(bk.Picture(), nullptr);
    ASSERT_EQ(bk.ClientWidth(), cw);
    ASSERT_EQ(bk.ClientHeight(), ch);
    const auto shown = Snapshot(bk);
    const int midY = ch / 2;
    EXPECT_TRUE(Near(shown->At(0, midY), kGreen)) << std::hex << shown->At(0, midY);
    EXPECT_TRUE(Near(shown->At(cw / 2, 48), 0)) << "row above the picture";
    EXPECT_TRUE(Near(shown->At(cw / 2, 49), kGreen)) << "first row of the picture";
    EXPECT_TRUE(Near(shown->At(cw / 2, 49 + ch - 99 - 1), kGreen)) << "last row of the picture";
    EXPECT_TRUE(Near(shown->At(cw / 2, 49 + ch - 99), 0)) << "row below the picture";
}

TEST_F(FormBKTest, PictureOfTheClientSizeCoversItFromTheOrigin) {
    // Shown once without a picture to learn the maximised client size, then again with one.
    TFormBK& bk = Create();
    ShowAndPaint(bk);
    const int cw = bk.ClientWidth(), ch = bk.ClientHeight();
    bk.Hide();
    // A picture the size of the client gets offset 0 on both axes and covers every pixel.
    WriteFile(PicturePath("bk-same.jpg"), ss::test::EncodeSolidJpeg(cw, ch, kMagenta));
    ShowAndPaint(bk);
    const auto shown = Snapshot(bk);
    // Corners clear of the labels.
    EXPECT_TRUE(Near(shown->At(cw - 1, 0), kMagenta));
    EXPECT_TRUE(Near(shown->At(0, ch - 1), kMagenta));
    EXPECT_TRUE(Near(shown->At(cw / 2, ch / 2), kMagenta));
}

TEST_F(FormBKTest, WithoutTheSwitchNoPictureWhateverTheNameSays) {
    WriteFile(PicturePath("bk-unused.jpg"), ss::test::EncodeSolidJpeg(16, 16, kMagenta));
    // The file exists, but with the switch at 0 it is neither loaded nor reported. The second
    // form, whose name points nowhere, also raises no box, so the name is not looked at at all.
    data.HasBackgroundImage = 0;
    BoxWatcher boxes;
    TFormBK& bk = Create();
    ShowAndPaint(bk);
    EXPECT_EQ(bk.Picture(), nullptr);
    data.BackgroundImageFile = "no such file.jpg";
    TFormBK other(data, tempDir);
    ShowAndPaint(other);
    EXPECT_EQ(other.Picture(), nullptr);
    EXPECT_TRUE(boxes.Seen().empty());
}

// Deliberately unlike a plain error in the show handler: the wizard still comes, without the picture.
TEST(FormBK, UnreadablePictureIsReportedAndTheWizardStillComes) {
    const std::string tempDir = GetTempDir();
    std::vector<uint8_t> truncated = ss::test::EncodeSolidJpeg(64, 64, kRed);
    // 20 bytes keeps the start of a JPEG but cuts it off long before the image data, so decoding
    // fails partway through.
    truncated.resize(20);
    const struct Case {
        const char* name;
        std::vector<uint8_t> bytes; // none: the file is missing
        std::string message;        // what the box shows, or how it starts
    } cases[] = {
        {"bk-missing.jpg", {}, "Cannot open file " + tempDir + "\\bk-missing.jpg"},
        {"bk-damaged.jpg", truncated, "JPEG error #"},
        {"bk-text.jpg", {'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G'}, "JPEG error #"},
    };
    for (const Case& c : cases) {
        TInstallData data;
        data.Title = "My Saver";
        data.HasBackgroundImage = 1;
        data.BackgroundImageFile = c.name;
        const std::string path = tempDir + "\\" + c.name;
        // Any file left from an earlier run is removed, so the missing case truly has no file and
        // the other cases write a fresh one.
        DeleteFileA(path.c_str());
        if (!c.bytes.empty()) WriteFile(path, c.bytes);

        // Each case gets its own Application, so message boxes and forms from one case do not
        // carry into the next.
        ui::Application app;
        app.SetTitle("Setup");
        BoxWatcher boxes;
        TFormBK& bk = app.CreateForm<TFormBK>(data, tempDir);
        ui::Form& wizard = app.CreateForm<ui::Form>(WizardDesc());
        bk.AttachWizard(wizard, wizard.Find<theme::ThemeEngine>("TeThemeEngine1"));
        bk.Show();
        app.ProcessMessages();
        EXPECT_EQ(bk.Picture(), nullptr) << c.name;
        EXPECT_TRUE(wizard.Showing()) << c.name;
        EXPECT_TRUE(bk.Showing()) << c.name;
        EXPECT_EQ(bk.LabelTitle1.Caption(), "My Saver") << "texts are set before the picture";
        const auto seen = boxes.Seen();
        // Exactly one box per case: the error is reported once, and showing carries on to the
        // wizard.
        ASSERT_EQ(seen.size(), 1u) << c.name;
        EXPECT_EQ(seen[0].caption, "Setup");
        // An rfind at position 0 matches only at the start of the text, so this checks for a
        // prefix; the JPEG messages carry a number after "#".
        EXPECT_EQ(seen[0].text.rfind(c.message, 0), 0u) << seen[0].text;
    }
}

TEST_F(FormBKTest, ClosingReleasesThePictureAndEndsTheLoop) {
    WriteFile(PicturePath("bk-close.jpg"), ss::test::EncodeSolidJpeg(32, 32, kMagenta));
    TFormBK& bk = Create();
    ShowAndPaint(bk);
    ASSERT_NE(bk.Picture(), nullptr);
    // The close is posted, so it is handled inside Run; Run returns once the background, the main
    // window, has closed, and by then the picture has been released.
    PostMessageW(bk.Handle(), WM_CLOSE, 0, 0);
    app.Run(); // returns once the main window has closed
    EXPECT_EQ(bk.Picture(), nullptr);
    EXPECT_FALSE(bk.Showing());
}
