#pragma once
// TBackground: paints a solid colour, a linear gradient or a picture file onto a canvas, over an
// area from the canvas origin whose size is fixed when the painter is made.
// Install.exe paints only the gradient: the solid and picture styles have no caller there.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/graphics/Canvas.h"

namespace ss {

// Each stored in one byte; a value outside its list draws nothing.
enum TBackgroundStyle : std::uint8_t { bgSolid, bgGradient, bgPicture };
enum TGradientDirection : std::uint8_t { gdLeftToRight, gdRightToLeft, gdTopToBottom, gdBottomToTop };
enum TPictureLayout : std::uint8_t { plStretch, plFit, plTile };

class TBackground {
public:
    // A band painter bound to the painter itself: (previous edge, new edge).
    using TBandProc = void (TBackground::*)(std::int32_t Previous, std::int32_t New);

    TBackground(Canvas& canvas, std::int32_t width, std::int32_t height);
    virtual ~TBackground() = default;
    TBackground(const TBackground&) = delete;
    TBackground& operator=(const TBackground&) = delete;

    // Paints the whole background once according to Style.
    void Draw();

    // Each draws the whole background at once when the value changes, and nothing otherwise.
    void SetStartColor(COLORREF value);
    void SetEndColor(COLORREF value);
    void SetDirection(TGradientDirection value);

    COLORREF GetStartColor() const noexcept { return FStartColor; }
    COLORREF GetEndColor() const noexcept { return FEndColor; }
    TGradientDirection GetDirection() const noexcept { return FDirection; }
    std::int32_t GetWidth() const noexcept { return FWidth; }
    std::int32_t GetHeight() const noexcept { return FHeight; }

    // Written directly; writing them draws nothing.
    TBackgroundStyle Style = bgGradient;
    COLORREF SolidColor = 0;
    std::string PictureFile;
    TPictureLayout PictureLayout = plStretch;

protected:
    virtual void Changed();
    // The band painters fill with the brush as DrawGradient left it, widening an empty band by one
    // pixel towards the start side; the mirrored ones rely on the canvas's inverted-rectangle rule.
    virtual void BandTopToBottom(std::int32_t Previous, std::int32_t New);
    virtual void BandLeftToRight(std::int32_t Previous, std::int32_t New);
    virtual void BandBottomToTop(std::int32_t Previous, std::int32_t New);
    virtual void BandRightToLeft(std::int32_t Previous, std::int32_t New);
    // At most 256 fills whatever the extent: Steps + 1 passes with Steps capped at 255.
    virtual void DrawGradient(std::int32_t Extent, TBandProc Band);

private:
    void DrawPicture();

    Canvas& FCanvas;
    std::int32_t FWidth;
    std::int32_t FHeight;
    COLORREF FStartColor = 0x00FFFFFF;
    COLORREF FEndColor = 0;
    TGradientDirection FDirection = gdLeftToRight;
};

} // namespace ss
