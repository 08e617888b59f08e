#pragma once
// Files as the tests look at them and lay them out, by UTF-8 paths. Builds for both targets.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace ss::test {

// A file or folder of that path is there.
bool Exists(const std::string& path);

// A file's bytes; nothing when it cannot be read.
std::optional<std::string> ReadText(const std::string& path);
// A file's bytes; raises std::runtime_error naming the file when it cannot be read.
std::string FileText(const std::string& path);

// Bytes that differ from file to file (by `seed`) and from chunk to chunk of 16 KiB, so that a misplaced
// chunk shows.
std::string Pattern(size_t size, unsigned seed);

// Writes a file, making its folders first; raises std::runtime_error when it cannot. Without `text`, a file
// whose content does not matter.
void WriteTextFile(const std::string& path, const std::string& text = "x");

// A folder's entries: each file's name with its content, each subfolder's name with a separator added and
// "".
using FolderListing = std::map<std::string, std::string>;
FolderListing ListFolder(const std::string& folder);
// The documents a running setup program keeps in `tempFolder`: the files in the one folder of its own that
// it made there (named "setup-" and random digits); empty when there is none. Raises std::runtime_error
// when there are several.
FolderListing SetupDocuments(const std::string& tempFolder);
// Makes the entries of a listing: files with their content, folders (names ending in a separator) empty.
void FillFolder(const std::string& folder, const FolderListing& entries);

// Removes a file, or a folder with everything in it, read-only files included. Whatever cannot be removed
// stays, quietly.
void RemoveTree(const std::string& path);

} // namespace ss::test
