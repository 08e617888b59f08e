/*
 * Reads a built program's manifest and the processor its PE header names, without running the
 * program. ReadApplicationManifest loads the file as a data image, takes manifest resource 1 as
 * text, and collects attribute values with regular expressions. ImageArchitecture reads the DOS
 * and NT headers straight from the file.
 */
#include "tests/support/ApplicationManifest.h"

#include <windows.h>

#include <fstream>
#include <memory>
#include <regex>

namespace ss::test {

namespace {

struct LibraryFreer {
    // As the deleter of a unique_ptr, this frees the module on every return path.
    void operator()(HMODULE module) const noexcept { FreeLibrary(module); }
};

std::vector<std::string> Captures(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str());
    return found;
}

} // namespace

std::optional<ApplicationManifest> ReadApplicationManifest(const std::string& program) {
    const std::unique_ptr<HINSTANCE__, LibraryFreer> module(
        LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module) return std::nullopt;
    const HRSRC resource =
        FindResourceA(module.get(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)); // RT_MANIFEST
    const HGLOBAL loaded = resource ? LoadResource(module.get(), resource) : nullptr;
    const auto* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return std::nullopt;
    // The resource is not terminated, so its size bounds the text.
    const std::string text(bytes, SizeofResource(module.get(), resource));
    return ApplicationManifest{
        Captures(text, std::regex(R"re(<assemblyIdentity\b[^>]*\bprocessorArchitecture="([^"]*)")re")),
        Captures(text, std::regex(R"re(<supportedOS\s+Id="([^"]*)")re")),
    };
}

std::string ImageArchitecture(const std::string& program) {
    std::ifstream file(program, std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    file.read(reinterpret_cast<char*>(&dos), sizeof dos);
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    file.seekg(dos.e_lfanew);
    file.read(reinterpret_cast<char*>(&signature), sizeof signature);
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    // One test covers a short file, where the failed reads leave the stream false, and either
    // wrong signature.
    if (!file || dos.e_magic != IMAGE_DOS_SIGNATURE || signature != IMAGE_NT_SIGNATURE) return "";
    switch (header.Machine) {
    case IMAGE_FILE_MACHINE_I386: return "x86";
    case IMAGE_FILE_MACHINE_AMD64: return "amd64";
    default: return "";
    }
}

} // namespace ss::test
