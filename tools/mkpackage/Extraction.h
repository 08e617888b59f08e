#pragma once
// mkpackage --extract: a setup program's package as a folder that mkpackage builds again, byte for byte:
// the manifest, the documents under documents/ and the install files under files/. A name that an earlier
// document or install file already took (names compare as on Windows: without case, trailing dots and
// blanks dropped) goes to "documents (2)/", "files (2)/" and so on. The manifest is UTF-8, names the
// package's encoding (PackageEncoding), and the files get the UTF-8 form of their stored names.
#include <filesystem>
#include <string>

#include "tools/mkpackage/SetupContents.h"

namespace ss {

inline constexpr const char* kExtractedManifest = "setup.manifest";

class EExtractRefused : public Exception {
    using Exception::Exception;
};

// Writes everything into `folder`, which must be empty or not yet exist. Raises EExtractRefused for a
// folder that is not empty, and the stream errors of a failed write, after removing what it wrote.
// `stream` is the setup program `contents` was read from; `setupName` names it in the manifest.
void ExtractSetup(Stream& stream, const SetupContents& contents, const std::string& setupName,
                  const std::filesystem::path& folder);

} // namespace ss
