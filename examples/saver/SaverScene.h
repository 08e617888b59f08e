#pragma once
// One frame of the saver: a colour gradient whose hues turn slowly, with the title drifting over it.
#include <windows.h>

#include <string>

#include "platform/system/Handles.h"

namespace saver {

class SaverScene {
public:
    explicit SaverScene(std::string title) : title_(std::move(title)) {}

    // Paints the frame `seconds` after the start onto `dc`, which is `width` x `height` pixels.
    void Paint(HDC dc, int width, int height, double seconds);

private:
    void PaintGradient(HDC dc, int width, int height, double seconds) const;
    void PaintTitle(HDC dc, int width, int height, double seconds);

    std::string title_;
    ss::UniqueFont font_;
    int fontHeight_ = 0;
};

} // namespace saver
