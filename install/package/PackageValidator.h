#pragma once
// Checks a package's whole layout before anything is written, so that a damaged package is reported
// instead of being half-installed. Reads only lengths, sizes and names, and seeks over all file data.
#include <cstdint>
#include <string>

#include "install/package/PackageTrailer.h"
#include "platform/core/Exception.h"

namespace ss {

class Stream;

class EPackageDamaged : public Exception {
public:
    explicit EPackageDamaged(const std::string& what)
        : Exception("The setup package is damaged: " + what + ".") {}
};

struct PackageLayout {
    int64_t firstInstallFile = 0; // position of the first install file record
    int32_t installFileCount = 0;
};

// Raises EPackageDamaged naming the first field or record that breaks the layout: the file is 2 GiB or
// larger; `PackageOffset` outside the file; a negative size, or a length or size running past the end marker;
// a document missing; no install file; the end marker not directly in front of the trailer; in a package
// whose magic says UTF-8, a text or name that is not well-formed UTF-8; a name that is not a single plain
// file name in the package's encoding (`Title` and `DesktopLinkName` when not empty, the names of the
// documents present, every install file name); `HasBackgroundImage` on with no `BackgroundImageFile`.
// A text whose length is 0 or less is the empty text and takes only its length, as the readers read it.
// Depends on nothing but the stream; leaves its position undefined.
PackageLayout ValidatePackage(Stream& stream, const PackageLocation& location);

} // namespace ss
