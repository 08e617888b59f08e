#pragma once
// A folder of one's own for one scenario, removed with everything in it when done.
#include <map>
#include <string>

namespace ss::e2e {

class ScratchFolder {
public:
    // A new, empty folder under the test program's temporary folder; its name contains `label`.
    explicit ScratchFolder(const std::string& label);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// A folder's entries: each file's name with its content, each subfolder's name with "\" added and "".
using FolderListing = std::map<std::string, std::string>;
FolderListing ListFolder(const std::string& folder);
// Makes the entries of a listing: files with their content, folders (names ending in "\") empty.
void FillFolder(const std::string& folder, const FolderListing& entries);

} // namespace ss::e2e
