/*
 * Paints the background onto a canvas in one of three styles chosen by Style. The colour and
 * direction setters store a changed value and then repaint at once through Changed. A gradient is
 * drawn as Steps + 1 bands: for each pass, Scaled gives both the band's far edge and each colour
 * byte's offset from the start colour, and the band painter chosen for the direction fills it. The
 * picture style reads the file on every draw, copies it into a bitmap and then stretches, fits or
 * tiles that bitmap.
 */
#include "background/UnitBackground.h"

#include <limits>

#include "globe/UnitGlobe.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/system/X87Precision.h"

namespace ss {
namespace {

// Scaled's rounding assumes a 64-bit mantissa, so a build whose long double has any other format
// fails to compile rather than drawing different band edges.
static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 extended format");

// T(a / b * i): the quotient rounded to extended, times i rounded to extended, truncated toward zero.
std::int32_t Scaled(std::int32_t a, std::int32_t b, std::int32_t i) {
    // The quotient is rounded once to extended precision before the multiply; Scaled(1000, 255,
    // 128) is 3.92156… × 128 = 501.96…, truncated to 501.
    const long double quotient = static_cast<long double>(a) / static_cast<long double>(b);
    return static_cast<std::int32_t>(quotient * static_cast<long double>(i));
}

// The colour byte at `shift` of the pass `i` between the two colours.
std::uint32_t Component(COLORREF from, COLORREF to, int shift, std::int32_t steps, std::int32_t i) {
    const auto c0 = static_cast<std::int32_t>((from >> shift) & 0xFF);
    const auto c1 = static_cast<std::int32_t>((to >> shift) & 0xFF);
    // The offset truncates toward zero, so both rising and falling bytes round toward the start
    // colour: from 255 to 0 over 255 steps at pass 128 gives 255 + (−128) = 127.
    return static_cast<std::uint32_t>(c0 + Scaled(c1 - c0, steps, i)) & 0xFF;
}

} // namespace

TBackground::TBackground(Canvas& canvas, std::int32_t width, std::int32_t height)
    : FCanvas(canvas), FWidth(width), FHeight(height) {}

void TBackground::Changed() {
    // Every setter call that changes a value repaints the whole area, so three changed setters in
    // a row draw three times.
    Draw();
}

void TBackground::SetStartColor(COLORREF value) {
    if (value == FStartColor) return;
    FStartColor = value;
    Changed();
}

void TBackground::SetEndColor(COLORREF value) {
    if (value == FEndColor) return;
    FEndColor = value;
    Changed();
}

void TBackground::SetDirection(TGradientDirection value) {
    if (value == FDirection) return;
    FDirection = value;
    Changed();
}

void TBackground::Draw() {
    switch (Style) {
    case bgSolid:
        FCanvas.SetBrushColor(SolidColor);
        FCanvas.FillRect({0, 0, FWidth, FHeight});
        break;
    case bgGradient:
        switch (FDirection) {
        case gdLeftToRight: DrawGradient(FWidth, &TBackground::BandLeftToRight); break;
        case gdRightToLeft: DrawGradient(FWidth, &TBackground::BandRightToLeft); break;
        case gdTopToBottom: DrawGradient(FHeight, &TBackground::BandTopToBottom); break;
        case gdBottomToTop: DrawGradient(FHeight, &TBackground::BandBottomToTop); break;
        }
        break;
    case bgPicture: DrawPicture(); break;
    }
}

void TBackground::DrawGradient(std::int32_t Extent, TBandProc Band) {
    if (Extent <= 0) return;
    // Extent 1920 gives Steps 255, so 256 passes with bands 7 or 8 pixels wide; Extent 100 gives
    // Steps 100 and one-pixel bands.
    const std::int32_t Steps = Extent >= 255 ? 255 : Extent;
    // The arithmetic is defined in 80-bit extended precision, done by the x87 unit (long double) on both
    // builds; the thread may start at a lower precision, or a DLL may have lowered it.
    const ExtendedPrecision precision;
    std::int32_t Previous = 0;
    for (std::int32_t I = 0; I <= Steps; ++I) {
        // COLORREF keeps red in the low byte, so shift 16 is blue, and the brush is rebuilt as
        // 0x00BBGGRR.
        const std::uint32_t B = Component(FStartColor, FEndColor, 16, Steps, I);
        const std::uint32_t G = Component(FStartColor, FEndColor, 8, Steps, I);
        const std::uint32_t R = Component(FStartColor, FEndColor, 0, Steps, I);
        FCanvas.SetBrushColor(R + G * 256 + B * 65536);
        const std::int32_t New = Scaled(Extent, Steps, I);
        (this->*Band)(Previous, New);
        Previous = New;
    }
}

void TBackground::BandTopToBottom(std::int32_t Previous, std::int32_t New) {
    // Pulling Previous back by one keeps an otherwise empty rectangle one pixel wide.
    if (New == Previous) --Previous;
    FCanvas.FillRect({0, Previous, FWidth, New});
}

void TBackground::BandLeftToRight(std::int32_t Previous, std::int32_t New) {
    if (New == Previous) --Previous;
    FCanvas.FillRect({Previous, 0, New, FHeight});
}

void TBackground::BandBottomToTop(std::int32_t Previous, std::int32_t New) {
    if (New == Previous) --Previous;
    // Measured from the bottom edge, so the top is below the bottom: with FHeight 1080, edges 0
    // and 7 give top 1080 and bottom 1073.
    FCanvas.FillRect({0, FHeight - Previous, FWidth, FHeight - New});
}

void TBackground::BandRightToLeft(std::int32_t Previous, std::int32_t New) {
    if (New == Previous) --Previous;
    FCanvas.FillRect({FWidth - Previous, 0, FWidth - New, FHeight});
}

void TBackground::DrawPicture() {
    // A missing file paints the clip rectangle black instead of leaving old pixels behind.
    if (!FileFound(PictureFile)) {
        FCanvas.SetBrushColor(0);
        FCanvas.FillRect(FCanvas.ClipRect());
        return;
    }
    // The picture is read and decoded anew on every draw; nothing is held between draws.
    Picture picture;
    picture.LoadFromFile(PictureFile);
    // Every layout draws from this bitmap, which is made the picture's own size.
    Bitmap bitmap;
    bitmap.SetWidth(picture.GetWidth());
    bitmap.SetHeight(picture.GetHeight());
    bitmap.GetCanvas().Draw(0, 0, *picture.GetGraphic());

    switch (PictureLayout) {
    // Stretching to the clip rectangle ignores the picture's proportions.
    case plStretch: FCanvas.StretchDraw(FCanvas.ClipRect(), bitmap); break;
    case plFit: {
        const TRect r = FitRect(bitmap.GetWidth(), bitmap.GetHeight(), FWidth, FHeight);
        // The black fill leaves bars around the rectangle FitRect returns.
        FCanvas.SetBrushColor(0);
        FCanvas.FillRect(FCanvas.ClipRect());
        FCanvas.StretchDraw({r.Left, r.Top, r.Right, r.Bottom}, bitmap);
        break;
    }
    case plTile:
        FCanvas.SetBrushBitmap(&bitmap);
        FCanvas.FillRect(FCanvas.ClipRect());
        // The brush is cleared before returning so that the canvas is not left pointing at the
        // local bitmap, which is destroyed here.
        FCanvas.SetBrushBitmap(nullptr);
        break;
    }
}

} // namespace ss
