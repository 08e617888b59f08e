#pragma once
// How a text stands in a manifest line: bare, or quoted when it has blanks at either end, control
// characters (C0, DEL, C1) or a leading quote, with "(length N)" after an empty quoted text that another
// writer stored with a negative length. The parser reads these forms; list and extract write them. A
// manifest line is UTF-8; in a quoted text \xHH stands for the character of the Windows-1252 byte HH and
// \uHHHH for the character U+HHHH, in a package of either encoding. A stored text is in the package's
// encoding (PackageTexts.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "install/package/PackageTrailer.h"
#include "platform/core/Exception.h"

namespace ss {

class EManifestValue : public Exception {
    using Exception::Exception;
};

struct ManifestText {
    std::string text;                    // UTF-8
    std::optional<int32_t> storedLength; // a negative length the empty text is stored with
};

// Reads a UTF-8 value as the line holds it (blanks around it already removed). Raises EManifestValue.
ManifestText ParseManifestText(std::string_view value, bool lengthAllowed);

// The stored text as a manifest line holds it, in UTF-8: bare where it reads back unchanged, otherwise
// quoted.
std::string FormatManifestText(std::string_view text, PackageEncoding encoding,
                               std::optional<int32_t> storedLength = std::nullopt);

} // namespace ss
