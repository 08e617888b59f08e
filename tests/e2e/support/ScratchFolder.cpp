/*
 * Makes per-process temporary folders for tests and removes them with all their contents, and
 * turns a folder into a name-to-content map and back. Entries lists one folder level through
 * FindFirstFileA and FindNextFileA, and RemoveTree, ListFolder and FillFolder all build on it.
 * ListFolder reads one level only: subfolders appear as their name plus a backslash with empty
 * content, which is the form FillFolder turns back into folders.
 */
#include "tests/e2e/support/ScratchFolder.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ss::e2e {
namespace {

struct FindCloser {
    void operator()(HANDLE find) const { FindClose(find); }
};

struct Entry {
    std::string name;
    bool folder;
};

std::vector<Entry> Entries(const std::string& folder) {
    std::vector<Entry> entries;
    WIN32_FIND_DATAA data;
    // The unique_ptr calls FindClose on every exit path once the search has opened.
    std::unique_ptr<void, FindCloser> find(FindFirstFileA((folder + "\\*").c_str(), &data));
    if (find.get() == INVALID_HANDLE_VALUE) {
        // INVALID_HANDLE_VALUE is not null, so without release the deleter would call FindClose on
        // it.
        find.release();
        return entries;
    }
    do {
        const std::string name = data.cFileName;
        // Skipping "." and ".." keeps RemoveTree from recursing into the folder itself or its
        // parent.
        if (name != "." && name != "..")
            entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(find.get(), &data));
    return entries;
}

void RemoveTree(const std::string& folder) {
    for (const Entry& entry : Entries(folder)) {
        const std::string path = folder + "\\" + entry.name;
        if (entry.folder) {
            RemoveTree(path);
        } else {
            // A read-only file would make DeleteFileA fail, so its attributes are cleared first.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
        }
    }
    // Removed only after its contents; if any entry could not be deleted this fails and the folder
    // stays.
    RemoveDirectoryA(folder.c_str());
}

bool IsFolderName(const std::string& name) {
    return !name.empty() && name.back() == '\\';
}

} // namespace

ScratchFolder::ScratchFolder(const std::string& label) {
    char temp[MAX_PATH];
    if (!GetTempPathA(MAX_PATH, temp)) throw std::runtime_error("no temporary folder");
    // Keeps two folders with the same label in one process apart, e.g. "ss-e2e-1234-2-trust" for
    // the second.
    static int counter = 0;
    path_ = std::string(temp) + "ss-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++counter) + "-" + label;
    RemoveTree(path_); // left over from a run that was killed
    if (!CreateDirectoryA(path_.c_str(), nullptr))
        throw std::runtime_error("cannot make the folder " + path_);
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    for (const Entry& entry : Entries(folder)) {
        if (entry.folder) {
            // Content is not read for subfolders, and their own entries are not listed.
            listing[entry.name + "\\"] = "";
            continue;
        }
        std::ifstream in(folder + "\\" + entry.name, std::ios::binary);
        listing[entry.name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return listing;
}

void FillFolder(const std::string& folder, const FolderListing& entries) {
    for (const auto& [name, content] : entries) {
        const std::string path = folder + "\\" + name;
        // The map sorts a folder's name before names that begin with it, so a parent folder is
        // made before entries inside it.
        if (IsFolderName(name)) {
            // Drops the trailing backslash that only marks the name as a folder.
            CreateDirectoryA(path.substr(0, path.size() - 1).c_str(), nullptr);
            continue;
        }
        std::ofstream out(path, std::ios::binary);
        out << content;
        if (!out.flush()) throw std::runtime_error("cannot write " + path);
    }
}

} // namespace ss::e2e
