/*
 * Answers folder queries as UTF-8 strings, with an empty string meaning failure. Shell folders
 * come through ID lists, and the temporary and system folders through kernel calls with a trailing
 * backslash trimmed. RequireFolder turns an empty answer into EFolderNotFound for callers that
 * need the folder.
 */
#include <windows.h>

#include <shlobj.h>

#include <array>
#include <cwchar>

#include "globe/UnitGlobe.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"
#include "platform/system/SystemLibrary.h"

namespace ss {

namespace {

using PathBuffer = std::array<wchar_t, MAX_PATH>;

std::string SpecialFolder(int folder) {
    ITEMIDLIST* raw = nullptr;
    // Both shell functions are called through Shell32().Function, named by string.
    if (FAILED(Shell32().Function<decltype(SHGetSpecialFolderLocation)>("SHGetSpecialFolderLocation")(
            nullptr, folder, &raw)))
        return {};
    // list holds the ID list from here on, including on the early return below.
    const CoTaskMemory<ITEMIDLIST> list(raw);
    PathBuffer buffer{};
    if (!Shell32().Function<decltype(SHGetPathFromIDListW)>("SHGetPathFromIDListW")(list.get(),
                                                                                    buffer.data()))
        return {};
    // wcsnlen stops at the buffer size even when there is no terminator.
    return Utf8FromWide(std::wstring_view(buffer.data(), wcsnlen(buffer.data(), buffer.size())));
}

// `length` is what the kernel call returned: 0 on failure, the size it needs when the buffer is too
// small, else the length it wrote.
std::string WithoutTrailingBackslash(PathBuffer& buffer, DWORD length) {
    // A length of 260 or more means the buffer was too small, so the partial result is discarded.
    if (length == 0 || length >= buffer.size()) return {};
    // "C:\Temp\" with length 8 loses its last character and becomes "C:\Temp".
    if (buffer[length - 1] == L'\\') buffer[length - 1] = L'\0';
    return Utf8FromWide(std::wstring_view(buffer.data(), wcsnlen(buffer.data(), length)));
}

} // namespace

std::string GetDesktopDir() {
    return SpecialFolder(CSIDL_DESKTOPDIRECTORY);
}

std::string GetProgramsDir() {
    return SpecialFolder(CSIDL_PROGRAMS);
}

std::string GetTempDir() {
    PathBuffer buffer{};
    const DWORD length = GetTempPathW(buffer.size(), buffer.data());
    return WithoutTrailingBackslash(buffer, length);
}

std::string GetSystemDir() {
    PathBuffer buffer{};
    const UINT length = GetSystemDirectoryW(buffer.data(), buffer.size());
    return WithoutTrailingBackslash(buffer, length);
}

const std::string& RequireFolder(const std::string& Folder, const std::string& What) {
    if (Folder.empty()) throw EFolderNotFound(What);
    return Folder;
}

std::string ScreensaverPath(const std::string& SystemDir, const std::string& Title) {
    return FormatStr("%s\\%s.scr", {SystemDir, Title});
}

} // namespace ss
