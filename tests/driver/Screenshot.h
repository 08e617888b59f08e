#pragma once
// Pictures of what the user would see, for failure reports and the demo.
#include <windows.h>

#include <string>

namespace ss::drive {

// Saves the screen area of `window` (the whole screen when null) as a 24-bit BMP file.
// Raises DriverError when the picture cannot be taken or written.
void SaveScreenshot(HWND window, const std::string& path);

} // namespace ss::drive
