/*
 * Sorts a file into a Verdict by running the package lookup and then the validation; for a package
 * that passes, it reads the package again as the program does and requires each read to stay
 * inside the validated layout. Each broken expectation goes through Require and becomes an
 * ExaminationFault.
 */
#include "tests/support/PackageExamination.h"

#include <algorithm>
#include <string>

#include "install/package/InstallData.h"
#include "install/package/PackageDocuments.h"
#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "platform/core/Exception.h"
#include "platform/core/Stream.h"

namespace ss::test {

namespace {

void Require(bool condition, const std::string& what) {
    if (!condition) throw ExaminationFault(what);
}

// What start-up and the installation run read after a passed validation, with the same readers; every
// size they take on trust must lie within the package.
void ReadAsTheProgramDoes(Stream& stream, const PackageLocation& location, const PackageLayout& layout) {
    // The end marker's four bytes sit just before the trailer, so each document and record must
    // end at or before this offset.
    const int64_t endMarker = location.end - kPackageTrailerSize - 4;
    stream.SetPosition(location.offset);
    const TInstallData data = ReadInstallData(stream);
    std::vector<uint8_t> chunk(kPackageCopyChunk);
    // Only how many documents are present matters here: each one is a length and then that many
    // bytes, read in chunks.
    for (Document document : PresentDocuments(data)) {
        (void)document;
        const int32_t size = ReadPackageInt(stream);
        // The size is checked before it is read, so a size that passed validation but runs past
        // the end marker raises a fault instead of being read.
        Require(size >= 0 && size <= endMarker - stream.Position(), "a document runs past the package");
        for (int32_t left = size; left > 0; left -= std::min(left, kPackageCopyChunk))
            stream.ReadBuffer(chunk.data(), std::min(left, kPackageCopyChunk));
    }
    Require(stream.Position() == layout.firstInstallFile, "the first install file is elsewhere");

    int32_t records = 0;
    // Each record is a name, a size and that many bytes, then a peek at the next int. The end
    // marker stops the loop; any other value is stepped back over so it is read again as the start
    // of the next record.
    for (int32_t next = 0; next != kPackageEndMarker; ++records) {
        Require(stream.Position() < endMarker, "an install file record starts past the package");
        Require(!ReadPackageString(stream).empty(), "an install file has no name");
        const int32_t size = ReadPackageInt(stream);
        Require(size >= 0 && size <= endMarker - stream.Position(), "an install file runs past the package");
        stream.Seek(size, SeekOrigin::Current);
        next = ReadPackageInt(stream);
        if (next != kPackageEndMarker) stream.Seek(-4, SeekOrigin::Current);
    }
    Require(records == layout.installFileCount, "the record count differs from the validation's");
    Require(stream.Position() == location.end - kPackageTrailerSize, "the end marker is elsewhere");
}

} // namespace

Verdict ExaminePackage(const std::vector<uint8_t>& file) {
    MemoryStream stream(file);
    std::optional<PackageLocation> location;
    try {
        location = LocatePackage(stream);
    } catch (const EReadError&) {
        // A read error in the lookup is allowed only for a file shorter than the trailer.
        Require(file.size() < kPackageTrailerSize, "the trailer lookup read outside a file long enough");
        return Verdict::Unreadable;
    }
    if (!location) return Verdict::NoPackage;
    PackageLayout layout;
    try {
        layout = ValidatePackage(stream, *location);
    } catch (const EPackageDamaged& e) {
        // The report must be longer than the fixed wording with an empty detail.
        Require(std::string(e.what()).size() > std::string("The setup package is damaged: .").size(),
                "a damage report without a message");
        return Verdict::Damaged;
    } catch (const std::exception& e) {
        // Validation may report damage only as EPackageDamaged.
        throw ExaminationFault(std::string("validation raised something else: ") + e.what());
    }
    ReadAsTheProgramDoes(stream, *location, layout);
    return Verdict::Valid;
}

} // namespace ss::test
