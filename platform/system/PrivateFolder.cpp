#include "platform/system/PrivateFolder.h"

#include <windows.h>

#include <ntsecapi.h>
#include <sddl.h>

#include <array>
#include <cstdint>

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"

namespace ss {

namespace {

// Full control for administrators and the system, inherited by the files made inside; "P" keeps the
// permissions of the parent, which its unelevated owner may write in, from flowing in.
constexpr const wchar_t* kAdministratorsAndSystemOnly = L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";

// 128 random bits from the system's generator, as hexadecimal digits.
std::string UnguessableName() {
    std::array<uint8_t, 16> random{};
    if (!RtlGenRandom(random.data(), static_cast<ULONG>(random.size()))) return {};
    std::string name = "setup-";
    for (uint8_t byte : random) {
        name += "0123456789abcdef"[byte >> 4];
        name += "0123456789abcdef"[byte & 15];
    }
    return name;
}

} // namespace

PrivateFolder PrivateFolder::CreateIn(const std::string& parent) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kAdministratorsAndSystemOnly, SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        throw EFCreateError(FormatStr("Cannot create file %s", {parent}));
    const LocalMemory<void> owned(descriptor);
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    std::string path = parent;
    // A name that is taken (a collision, or a folder planted by someone who guessed) is never used: another
    // one is drawn.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = UnguessableName();
        if (name.empty()) break;
        path = parent + "\\" + name;
        if (CreateDirectoryW(ToWide(path).c_str(), &attributes)) return PrivateFolder(std::move(path));
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    throw EFCreateError(FormatStr("Cannot create file %s", {path}));
}

PrivateFolder::~PrivateFolder() {
    Remove();
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

void PrivateFolder::Remove() noexcept {
    if (path_.empty()) return;
    const std::wstring folder = ToWide(path_);
    WIN32_FIND_DATAW found;
    if (const UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &found)); find) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(find.get(), &found));
    }
    RemoveDirectoryW(folder.c_str());
    path_.clear();
}

} // namespace ss
