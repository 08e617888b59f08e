#pragma once
// What a program wrote: every file and folder under some roots, with size and last write time, taken
// before and after it ran.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ss::test {

struct FileState {
    bool folder = false;
    uintmax_t size = 0;
    std::filesystem::file_time_type written;
    friend bool operator==(const FileState&, const FileState&) = default;
};

using FileTree = std::map<std::filesystem::path, FileState>;

// Every entry under the roots, leaving out the subtrees under `skip` (other tests' folders and the
// program's own temporary folder). Entries that vanish while being listed are left out.
inline FileTree SnapshotFiles(const std::vector<std::filesystem::path>& roots,
                              const std::vector<std::filesystem::path>& skip) {
    namespace fs = std::filesystem;
    FileTree tree;
    for (const fs::path& root : roots) {
        std::error_code error;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
        for (; !error && it != end; it.increment(error)) {
            const fs::path& path = it->path();
            bool skipped = false;
            for (const fs::path& s : skip) skipped = skipped || path == s;
            if (skipped) {
                it.disable_recursion_pending();
                continue;
            }
            std::error_code ignored;
            FileState state;
            state.folder = it->is_directory(ignored);
            state.size = state.folder ? 0 : it->file_size(ignored);
            state.written = it->last_write_time(ignored);
            tree[path] = state;
        }
    }
    return tree;
}

// The paths added, removed or changed between two snapshots.
inline std::vector<std::string> Differences(const FileTree& before, const FileTree& after) {
    std::vector<std::string> changes;
    for (const auto& [path, state] : after) {
        const auto old = before.find(path);
        if (old == before.end())
            changes.push_back("added " + path.string());
        else if (!(old->second == state))
            changes.push_back("changed " + path.string());
    }
    for (const auto& [path, state] : before)
        if (!after.count(path)) changes.push_back("removed " + path.string());
    return changes;
}

} // namespace ss::test
