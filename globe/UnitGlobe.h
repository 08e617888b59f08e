#pragma once
// Shell and system services: folder queries (and the error when one fails), the installed screensaver's
// path, the file existence test, the picture-fitting rectangle, shortcut files, the uninstall entry, the
// screensaver hand-over and the theme lookup.
#include <cstdint>
#include <string>

#include "platform/core/Exception.h"

namespace ss::theme {
struct ThemeClass;
}

namespace ss {

// Right and Bottom are exclusive.
struct TRect {
    std::int32_t Left, Top, Right, Bottom;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// The current user's folders, as the shell gives them. A query the system cannot answer, or whose
// answer does not fit in 260 bytes, gives an empty string.
std::string GetDesktopDir();
std::string GetProgramsDir();
// Without a trailing backslash (exactly one is removed when present); empty on failure.
std::string GetTempDir();
std::string GetSystemDir();

// A folder that a step needs and the system cannot name: every path built on it would name the root of
// the current drive. "The <what> folder cannot be found".
class EFolderNotFound : public Exception {
public:
    explicit EFolderNotFound(const std::string& what)
        : Exception("The " + what + " folder cannot be found") {}
};

// `Folder` as a query gave it, or EFolderNotFound naming `What` when the query failed (empty).
const std::string& RequireFolder(const std::string& Folder, const std::string& What);

// The installed screensaver: SystemDir\Title.scr. The installation run copies it there; the uninstall
// entry and the hand-over to the Display control panel name it.
std::string ScreensaverPath(const std::string& SystemDir, const std::string& Title);

// True when at least one directory entry (directories included) matches Path, which may hold * and ?.
// Only the background painter's picture style calls it, which Install.exe never uses.
bool FileFound(const std::string& Path);

// Where a picture is drawn inside an area: scaled with its proportions to the area's width, shrunk to
// the area's height when too tall, and centred. A size of zero or less gives an empty rectangle.
// Only the background painter's picture style calls it, which Install.exe never uses.
TRect FitRect(std::int32_t PictureWidth, std::int32_t PictureHeight, std::int32_t AreaWidth,
              std::int32_t AreaHeight);

// Shortcut writers through the shell-link object; COM must be initialised on the calling thread.
// A failure to create the object or obtain its interfaces raises ss::Exception; every later failure
// goes unnoticed (a shortcut that cannot be saved is simply not written) and the result is true.
bool CreateLink(const std::string& Target, const std::string& Arguments, const std::string& LinkFile,
                const std::string& Description, std::int32_t IconIndex);
bool CreateLinkWithIcon(const std::string& Target, const std::string& Arguments, const std::string& LinkFile,
                        const std::string& Description, const std::string& IconFile);
bool CreateUrlLink(const std::string& Url, const std::string& LinkFile, const std::string& Description);

// Writes the entry of Title in the list of installed programs (HKEY_LOCAL_MACHINE), pointing at
// ScreensaverPath(SystemDir, Title). A key that cannot be opened leaves the registry alone, silently; a value
// that cannot be written raises "Failed to set data for '<name>'".
void RegisterUninstall(const std::string& Title, const std::string& SystemDir);

// Hands a screensaver file to the Display control panel (rundll32.exe from SystemDir,
// desk.cpl,InstallScreenSaver <short path>), without waiting for it. Nothing is reported: without a
// SystemDir nothing is started.
void InstallScreenSaver(const std::string& Path, const std::string& SystemDir);

// The registered theme class whose display name equals Name byte for byte, or nullptr.
const theme::ThemeClass* FindThemeClass(const std::string& Name);

} // namespace ss
