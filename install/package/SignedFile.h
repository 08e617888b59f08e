#pragma once
// The certificate table of a signed PE file (Authenticode): the security entry of the optional header's
// data directory. A signer appends the table to the end of the file, after whatever was there, so a package
// appended before signing ends in front of it.
#include <cstdint>
#include <optional>

namespace ss {

class Stream;

struct CertificateTable {
    int64_t offset = 0; // file offset of the table (the security entry's "virtual address" is a file offset)
    int64_t size = 0;
};

// The certificate table when the file is a PE image whose security entry names a table that ends exactly
// at the end of the file. Anything else, including a malformed or cut header, gives nothing. Reads only
// within the file and never more than a few header fields.
std::optional<CertificateTable> FindCertificateTable(Stream& stream);

} // namespace ss
