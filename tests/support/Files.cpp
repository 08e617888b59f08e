/*
 * Helpers that read, write, list and remove files by UTF-8 paths for the tests. ListFolder turns
 * one folder level into a map of names to contents. A separator at the end of a name marks a
 * subfolder, and FillFolder reads the same form to make the entries again. SetupDocuments builds
 * on ListFolder to find the single "setup-" folder. Read errors mostly come back as empty or
 * missing values, while writing raises.
 */
#include "tests/support/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/core/Utf8Path.h"

namespace ss::test {

namespace fs = std::filesystem;

namespace {

// The separator as a char, both for joining UTF-8 paths and for marking folder names in a listing.
constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

} // namespace

bool Exists(const std::string& path) {
    std::error_code ignored;
    // An error such as a denied access reads as absent.
    return fs::exists(PathFromUtf8(path), ignored);
}

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in) return std::nullopt;
    // The whole file is read in binary mode, so line endings come back unchanged.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Pattern(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    // With seed 0, byte 1 is 131; byte 16384 is 17, because 16384 × 131 is a multiple of 256. Each
    // 16 KiB chunk therefore starts 17 further on than the one before.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 16384 * 17 + seed) & 0xFF);
    return bytes;
}

std::string FileText(const std::string& path) {
    std::optional<std::string> text = ReadText(path);
    if (!text) throw std::runtime_error("cannot read " + path);
    return std::move(*text);
}

void WriteTextFile(const std::string& path, const std::string& text) {
    const fs::path folder = PathFromUtf8(path).parent_path();
    // A bare file name has no folder and is written in the current folder.
    if (!folder.empty()) fs::create_directories(folder);
    std::ofstream out(PathFromUtf8(path), std::ios::binary);
    out << text;
    // A stream that failed to open also fails to flush, so this one test covers both cases.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(PathFromUtf8(folder), ignored)) {
        const std::string name = Utf8OfPath(entry.path().filename());
        // A subfolder keeps only its name with a separator; a file that cannot be read lists as
        // "".
        if (entry.is_directory(ignored))
            listing[name + kSeparator] = "";
        else
            listing[name] = ReadText(Utf8OfPath(entry.path())).value_or("");
    }
    return listing;
}

FolderListing SetupDocuments(const std::string& tempFolder) {
    std::vector<std::string> folders;
    for (const auto& [name, content] : ListFolder(tempFolder))
        if (name.starts_with("setup-") && name.ends_with(kSeparator)) folders.push_back(name);
    if (folders.size() > 1) throw std::runtime_error("more than one folder in " + tempFolder);
    return folders.empty() ? FolderListing{} : ListFolder(tempFolder + kSeparator + folders.front());
}

void FillFolder(const std::string& folder, const FolderListing& entries) {
    for (const auto& [name, content] : entries) {
        const std::string path = folder + kSeparator + name;
        // A trailing separator marks a folder, which is made empty.
        if (name.ends_with(kSeparator))
            fs::create_directories(PathFromUtf8(path));
        else
            WriteTextFile(path, content);
    }
}

void RemoveTree(const std::string& path) {
    std::error_code ignored;
    // Windows keeps a read-only file from being deleted.
    constexpr fs::perm_options kAdd = fs::perm_options::add | fs::perm_options::nofollow;
    const fs::path tree = PathFromUtf8(path);
    for (fs::recursive_directory_iterator entry(tree, ignored), end; entry != end; entry.increment(ignored))
        fs::permissions(entry->path(), fs::perms::owner_write, kAdd, ignored);
    // Errors are ignored, so whatever cannot be removed is left in place.
    fs::remove_all(tree, ignored);
}

} // namespace ss::test
