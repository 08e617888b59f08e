#pragma once
// mkpackage --list: what a setup program holds, in manifest terms.
#include <string>

#include "tools/mkpackage/SetupContents.h"

namespace ss {

// The file, its stub, where the package lies, the encoding of its texts and whether it is signed; then the
// header as manifest lines, each document by field, name and size, each install file by name and size.
std::string ListSetup(const SetupContents& contents);

} // namespace ss
