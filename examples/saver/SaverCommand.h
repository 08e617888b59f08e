#pragma once
// What the saver was started to do, read from its command line. Windows starts a screensaver with
// "/s" (run), "/p <hwnd>" (preview inside a window), "/c[:<hwnd>]" or nothing (settings); the
// setup program's shortcuts and uninstall entry add "/S", "/C", "/U" and "u".
#include <cstdint>
#include <string_view>

namespace saver {

enum class SaverMode { Screen, Preview, Configure, Uninstall };

struct SaverCommand {
    SaverMode mode = SaverMode::Configure;
    // The preview's parent or the settings box's owner, as given; 0 when none was given.
    std::uintptr_t window = 0;
    // Uninstall without the question and the final message (for tests and scripts).
    bool quiet = false;

    bool operator==(const SaverCommand&) const = default;
};

// Reads the arguments (the command line without the program name). Switches may start with "/" or
// "-" and are not case-sensitive; anything not understood opens the settings box.
SaverCommand ParseSaverArguments(std::string_view arguments);

// The arguments part of a full command line. `modulePath` is the program's own path: an unquoted
// path with blanks, as the uninstall entry gives it, is recognised by it.
std::string_view ArgumentsOf(std::string_view commandLine, std::string_view modulePath);

} // namespace saver
