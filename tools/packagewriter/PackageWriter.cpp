/*
 * Lays out a package in order: the header, one size-prefixed record for each announced document in
 * PresentDocuments order, a name and a record for each install file, the end marker, then a
 * trailer of the package offset and the encoding's magic. WritePackage checks the document
 * contents before it writes anything. BuildSetup writes the package in memory after a copy of the
 * stub. The path form of WriteSetupProgram copies the stub file in chunks and gathers the
 * package's small writes through GatheredWrites. Every size and offset goes through CheckedSize,
 * which refuses values above 0x7FFFFFFF.
 */
#include "tools/packagewriter/PackageWriter.h"

#include <algorithm>

#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "platform/core/Exception.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/Stream.h"

namespace ss {

namespace {

constexpr int64_t kLargestSetup = 0x7FFFFFFF;

// 0x7FFFFFFF itself passes; one more byte throws.
int32_t CheckedSize(int64_t size) {
    if (size > kLargestSetup) throw Exception("The setup program would be 2 GiB or larger");
    return static_cast<int32_t>(size);
}

// Raises EReadError naming the file it copies from; write errors are the caller's to name.
void CopyBytes(FileStream& from, Stream& to, int64_t count) {
    uint8_t buffer[kPackageCopyChunk]; // on the stack: thousands of small files make no heap traffic
    while (count > 0) {
        const auto chunk = static_cast<int32_t>(std::min<int64_t>(count, kPackageCopyChunk));
        // A read that returns fewer bytes than the size taken earlier is an error.
        if (from.Read(buffer, chunk) != chunk) throw EReadError("Cannot read file " + from.FileName());
        to.WriteBuffer(buffer, chunk);
        count -= chunk;
    }
}

// Gathers the small writes of a package (a name, a size) into large ones, so that a package of thousands
// of small files takes few system calls. Flush() hands on the rest; it raises the stream's write error.
class GatheredWrites final : public Stream {
public:
    // position_ starts at the target's position and afterwards counts every byte accepted, whether
    // gathered or passed on.
    explicit GatheredWrites(Stream& out) : out_(out), position_(out.Position()) {}

    int32_t Read(void*, int32_t) override { throw EAbstractError(); }

    int32_t Write(const void* buffer, int32_t count) override {
        if (count <= 0) return 0;
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        // The buffer is flushed before bytes that would overflow it, so the output order stays the
        // same. Example: with 200 KiB gathered, a 100 KiB write flushes first, and then the 100
        // KiB is gathered.
        if (gathered_.size() + static_cast<size_t>(count) > kCapacity) Flush();
        // A write of kCapacity or more goes straight to the target after the flush, since
        // gathering it would gain nothing.
        if (static_cast<size_t>(count) >= kCapacity) {
            out_.WriteBuffer(bytes, count);
        } else {
            gathered_.insert(gathered_.end(), bytes, bytes + count);
        }
        position_ += count;
        return count;
    }

    int64_t Seek(int64_t offset, SeekOrigin origin) override {
        // A zero move from the current position is answered from position_ without flushing.
        if (origin == SeekOrigin::Current && offset == 0) return position_;
        // Gathered bytes must land before the target moves, or they would be written at the new
        // offset.
        Flush();
        position_ = out_.Seek(offset, origin);
        return position_;
    }

    // The class has no destructor that flushes, so the last gathered bytes reach the target only
    // through this call.
    void Flush() {
        if (gathered_.empty()) return;
        out_.WriteBuffer(gathered_.data(), static_cast<int32_t>(gathered_.size()));
        gathered_.clear();
    }

private:
    static constexpr size_t kCapacity = 256 * 1024;
    Stream& out_;
    int64_t position_;
    std::vector<uint8_t> gathered_;
};

} // namespace

PackageContent PackageContent::Bytes(std::string bytes) {
    PackageContent content;
    content.bytes_ = std::move(bytes);
    return content;
}

PackageContent PackageContent::File(std::string path) {
    PackageContent content;
    content.path_ = std::move(path);
    return content;
}

void PackageContent::WriteRecord(Stream& out) const {
    // Without a path the content is the in-memory bytes, which is also what a default-made content
    // holds (empty).
    if (!path_) {
        WritePackageInt(out, CheckedSize(static_cast<int64_t>(bytes_.size())));
        out.WriteBuffer(bytes_.data(), static_cast<int32_t>(bytes_.size()));
        return;
    }
    // The file is opened only when the record is written, and its size is taken then. That size is
    // checked before any data is copied.
    FileStream file(*path_, FileMode::OpenReadDenyWrite);
    const int64_t size = file.Size();
    WritePackageInt(out, CheckedSize(size));
    CopyBytes(file, out, size);
}

void WritePackageInt(Stream& out, int32_t value) {
    uint8_t bytes[4];
    EncodeInt32(value, bytes);
    out.WriteBuffer(bytes, 4);
}

void WritePackageString(Stream& out, std::string_view text) {
    WritePackageInt(out, CheckedSize(static_cast<int64_t>(text.size())));
    out.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
}

void WritePackageHeader(Stream& out, const TInstallData& header, const StoredWords& words) {
    size_t used = 0;
    // The fields are written in PackageHeaderFields order. used counts the stored words that match
    // a field, so that unmatched names can be caught after the loop.
    for (const HeaderField& field : PackageHeaderFields()) {
        const auto word = words.find(field.name);
        if (word != words.end()) ++used;
        const auto disagrees = [&](const char* why) {
            throw Exception("The stored word " + std::to_string(word->second) + " of " +
                            std::string(field.name) + " " + why);
        };
        switch (field.kind) {
        case HeaderFieldKind::String:
            if (word == words.end()) {
                WritePackageString(out, header.*field.text);
                break;
            }
            // A stored word for a text replaces the length 0 of an empty text, so it must be
            // negative and the text empty. No text bytes follow it.
            if (word->second >= 0) disagrees("is not a negative length");
            if (!(header.*field.text).empty()) disagrees("is given for a text that is not empty");
            WritePackageInt(out, word->second);
            break;
        case HeaderFieldKind::Colour:
        case HeaderFieldKind::Integer:
            if (word != words.end()) disagrees("is given for a number");
            WritePackageInt(out, header.*field.number);
            break;
        case HeaderFieldKind::Switch:
            if (word == words.end()) {
                WritePackageInt(out, header.*field.flag ? 1 : 0);
                break;
            }
            // Example: for a set switch, the word 0x101 has low byte 1, so it passes and is
            // written whole instead of 1.
            if ((word->second & 0xFF) != header.*field.flag)
                disagrees("has another low byte than the switch");
            WritePackageInt(out, word->second);
            break;
        }
    }
    // Example: a stored word whose name matches no field leaves used below words.size().
    if (used != words.size()) throw Exception("A stored word names no header field");
}

void WritePackageTrailer(Stream& out, int32_t packageOffset, PackageEncoding encoding) {
    WritePackageInt(out, packageOffset);
    WritePackageInt(out, PackageMagic(encoding));
}

void WritePackage(Stream& out, const PackageDescription& description) {
    const std::vector<Document> present = PresentDocuments(description.header);
    for (const auto& [document, content] : description.documents) {
        // This check runs before anything is written, so an extra content leaves the stream
        // untouched.
        if (std::find(present.begin(), present.end(), document) == present.end()) {
            throw Exception("A content is given for " + std::string(DocumentFieldName(document)) +
                            ", which the header does not announce");
        }
    }
    // The offset is the stream's position on entry, which is the stub's size when the stub was
    // written first.
    const int32_t packageOffset = CheckedSize(out.Position());
    WritePackageHeader(out, description.header, description.storedWords);
    for (Document document : present) {
        const auto content = description.documents.find(document);
        if (content == description.documents.end()) {
            throw Exception("No content is given for " + std::string(DocumentFieldName(document)));
        }
        content->second.WriteRecord(out);
    }
    for (const InstallFile& file : description.files) {
        WritePackageString(out, file.name);
        file.content.WriteRecord(out);
    }
    WritePackageInt(out, kPackageEndMarker);
    WritePackageTrailer(out, packageOffset, description.encoding);
    // The final check throws only after the whole package has been written, if the result passes
    // 0x7FFFFFFF bytes.
    CheckedSize(out.Position());
}

std::vector<uint8_t> BuildSetup(const std::vector<uint8_t>& stub, const PackageDescription& description) {
    // The stream starts as the stub's bytes and is moved to their end, so the package follows the
    // stub.
    MemoryStream out(stub);
    out.Seek(0, SeekOrigin::End);
    WritePackage(out, description);
    return out.Data();
}

void WriteSetupProgram(const std::string& stubPath, const std::string& outPath,
                       const PackageDescription& description) {
    FileStream stub(stubPath, FileMode::OpenReadDenyWrite);
    FileStream out(outPath, FileMode::CreateExclusive);
    CopyBytes(stub, out, stub.Size());
    // Only the package goes through the gathering stream; the stub copy above writes straight to
    // the file in chunks.
    GatheredWrites gathered(out);
    WritePackage(gathered, description);
    // Without this the last gathered bytes, the end marker and the trailer among them, would never
    // reach the file.
    gathered.Flush();
}

void WriteSetupProgram(const std::vector<uint8_t>& stub, const std::string& outPath,
                       const PackageDescription& description) {
    FileStream out(outPath, FileMode::CreateExclusive);
    // The whole stub goes out in one write, followed by the package written directly without
    // gathering.
    out.WriteBuffer(stub.data(), static_cast<int32_t>(stub.size()));
    WritePackage(out, description);
}

} // namespace ss
