#pragma once
// A folder of the program's own inside a folder that others may write in (the user's temporary folder).
// The setup program runs elevated, but every program of the same user can write in TEMP: files under names
// known in advance there can be replaced, read, or turned into links that make the elevated program write
// or delete elsewhere. So the folder gets a name nobody can guess, is made fresh (never an existing one),
// lets only administrators and the system write in it, and goes with everything in it when its owner goes.
#include <string>

namespace ss {

class PrivateFolder {
public:
    // Owns no folder.
    PrivateFolder() noexcept = default;
    // Makes the folder inside `parent`. Raises "Cannot create file %s" naming the folder when it cannot.
    static PrivateFolder CreateIn(const std::string& parent);
    ~PrivateFolder();
    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&& other) noexcept;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Without a trailing backslash; empty when it owns none.
    const std::string& Path() const noexcept { return path_; }

private:
    explicit PrivateFolder(std::string path) noexcept : path_(std::move(path)) {}
    // Deletes the files in it and then the folder; a file someone still holds open stays, and so does the
    // folder then.
    void Remove() noexcept;

    std::string path_;
};

} // namespace ss
