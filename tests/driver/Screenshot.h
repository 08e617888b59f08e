#pragma once
// Pictures of what the user would see, for failure reports and the demo.
#include <windows.h>

#include <chrono>
#include <string>

namespace ss::drive {

// Saves the screen area of `window` (the whole screen when null) as a 24-bit BMP file.
// Raises DriverError when the picture cannot be taken or written.
void SaveScreenshot(HWND window, const std::string& path);

// Waits until the screen area of `window` (the whole screen when null) shows the same picture twice in a
// row: the program has painted what it was asked to. Raises DriverError when it still changes after
// `timeout`.
void WaitUntilStill(HWND window, std::chrono::milliseconds timeout);

} // namespace ss::drive
