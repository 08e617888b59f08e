#pragma once
// Byte streams with the framework's semantics: Read/Write move what they can and report the count;
// ReadBuffer/WriteBuffer move everything or raise "Stream read error" / "Stream write error".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ss {

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
    virtual ~Stream() = default;
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Reads up to `count` bytes; returns how many arrived (0 at the end).
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    // Writes up to `count` bytes; returns how many were written.
    virtual int32_t Write(const void* buffer, int32_t count) = 0;
    // Moves the position; returns the new position from the start.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;

    int64_t Position() { return Seek(0, SeekOrigin::Current); }
    void SetPosition(int64_t position) { Seek(position, SeekOrigin::Begin); }
    virtual int64_t Size();

    void ReadBuffer(void* buffer, int32_t count);
    void WriteBuffer(const void* buffer, int32_t count);
};

class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> data) : data_(std::move(data)) {}

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(data_.size()); }

    const std::vector<uint8_t>& Data() const { return data_; }

private:
    std::vector<uint8_t> data_;
    int64_t position_ = 0;
};

// How a file is opened (the framework's open modes, combined as one value).
enum class FileMode {
    OpenReadShareAll,  // read; other openers may read and write
    OpenReadDenyWrite, // read; other openers may only read
    CreateExclusive,   // create or truncate; read and write; no sharing
};

class FileStream final : public Stream {
public:
    // Raises EFOpenError "Cannot open file %s" or EFCreateError "Cannot create file %s".
    FileStream(const std::string& path, FileMode mode);
    ~FileStream() override;

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;

    const std::string& FileName() const { return path_; }

private:
    struct Handle;
    std::string path_;
    std::unique_ptr<Handle> handle_;
};

// The whole of a file, read with others allowed only to read it. Raises "Cannot open file %s", and
// "Stream read error" for a file larger than one read can move.
std::string ReadWholeFile(const std::string& path);

} // namespace ss
