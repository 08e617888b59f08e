/*
 * Loads a system DLL by its full path when constructed and looks up its exports on demand; a
 * failed load or a missing export raises an Exception naming the library. Shell32 and OleAut32
 * keep one instance each in a function-local static, built on the first call.
 */
#include "platform/system/SystemLibrary.h"

#include <array>

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8Wide.h"
#include "platform/system/LastErrorText.h"

namespace ss {

namespace {

// By its full path: the folder of the program, where anyone may have put a DLL, is never searched.
HMODULE LoadFromSystemFolder(const std::string& name) {
    std::array<wchar_t, MAX_PATH> folder{};
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    // Zero means the call failed; a length at or above the buffer's size means the folder did not
    // fit.
    if (length == 0 || length >= folder.size()) return nullptr;
    return LoadLibraryW((std::wstring(folder.data(), length) + L"\\" + ToWide(name)).c_str());
}

} // namespace

SystemLibrary::SystemLibrary(const std::string& name) : name_(name), module_(LoadFromSystemFolder(name)) {
    if (module_) return;
    // The code is read before any other call can overwrite it; when the system has no text for it,
    // the message shows the number instead.
    const DWORD error = GetLastError();
    const std::string reason = LastErrorText(error);
    throw Exception(
        FormatStr("Cannot load %s: %s", {name_, reason.empty() ? "error " + std::to_string(error) : reason}));
}

FARPROC SystemLibrary::Address(const char* function) const {
    const FARPROC address = GetProcAddress(module_.get(), function);
    if (!address) throw Exception(FormatStr("Cannot load %s: %s not found", {name_, function}));
    return address;
}

const SystemLibrary& Shell32() {
    static const SystemLibrary library("shell32.dll");
    return library;
}

const SystemLibrary& OleAut32() {
    static const SystemLibrary library("oleaut32.dll");
    return library;
}

} // namespace ss
