#pragma once
// Which paths of the install log the uninstaller may delete: plain absolute paths strictly inside
// one of the allowed folders (the saver's own folder, the user's Start menu programs folder and the
// user's desktop folder). Anything else in the log is skipped, however it got there.
#include <string>
#include <vector>

namespace saver {

class RemovalPolicy {
public:
    // Folders as the system gives them; an empty entry (a failed query) or a drive root allows nothing.
    explicit RemovalPolicy(const std::vector<std::string>& allowedFolders);

    // True for "X:\..." or "\\server\share\..." paths below an allowed folder, compared without
    // regard to case, whose parts are all ordinary names: no "." or "..", no empty part, no part
    // that Windows would shorten (trailing dot or blank), no stream or wildcard characters, and
    // short enough for MAX_PATH.
    bool Allows(const std::string& path) const;

private:
    std::vector<std::string> folders_;
};

} // namespace saver
