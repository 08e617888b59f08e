#pragma once
// mkpackage's reading side: what a setup program holds, found with the same trailer lookup and the same
// validator as Install.exe, and read with the same readers, keeping how each header word was stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "install/package/InstallData.h"
#include "install/package/PackageDocuments.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PeHeaders.h"
#include "install/package/SignedFile.h"
#include "platform/core/Exception.h"
#include "tools/packagewriter/PackageWriter.h"

namespace ss {

class Stream;

// The file carries no package (no magic where the trailer would be).
class ENoPackage : public Exception {
    using Exception::Exception;
};

// Where a record's data lies in the file.
struct StoredData {
    int64_t offset = 0;
    int32_t size = 0;
};

struct StoredDocument {
    Document document;
    StoredData data;
};

struct StoredInstallFile {
    std::string name;
    StoredData data;
};

struct SetupContents {
    int64_t fileSize = 0;
    PackageLocation location;      // the package: from its header to its magic
    std::optional<PeHeaders> stub; // the program in front of it, when it is a PE image
    std::optional<CertificateTable> signature;
    TInstallData header;
    StoredWords storedWords;
    std::vector<StoredDocument> documents; // in record order
    std::vector<StoredInstallFile> installFiles;
};

// Raises ENoPackage, EPackageDamaged with Install.exe's words, or a stream error.
SetupContents ReadSetupContents(Stream& stream);

// "PE32 i386", "PE32+ x86-64", or the kind and machine number of another image.
std::string DescribeStub(const std::optional<PeHeaders>& stub);

} // namespace ss
