#pragma once
// A package header in manifest terms, as list prints it and extract writes it: one key and value for each
// of the 23 fields, in package order, each value in the form the manifest parser reads back to the same
// stored words.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "install/package/InstallData.h"
#include "install/package/PackageDocuments.h"
#include "tools/packagewriter/PackageWriter.h"

namespace ss {

// The texts are in `encoding`. `documentValue` gives the text (in the same encoding) that stands for a
// document present: its stored name in a listing, its path in an extracted folder.
std::vector<std::pair<std::string, std::string>>
HeaderLines(const TInstallData& header, const StoredWords& words, PackageEncoding encoding,
            const std::function<std::string(Document)>& documentValue);

} // namespace ss
