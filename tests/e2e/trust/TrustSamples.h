/*
 * Builds one sound setup program and eight damaged ones from whatever stub a test supplies. Each
 * damaged case pairs a name with a function that turns the stub's bytes into a whole setup file.
 * The function builds the sound package with BuildSetup and then reshapes the bytes through
 * PackageBytes. Offsets are counted from the end of the stub, where the trailer says the package
 * begins, so each case keeps its meaning whatever stub size the test uses.
 */
#pragma once
// The packages of the trust end-to-end tests: one sound package with documents, and damaged variants of
// it as the sweep makes them (cut, a length or name broken, the trailer pointing wrong).
#include <functional>
#include <string>
#include <vector>

#include "tools/packagewriter/PackageBytes.h"
#include "tools/packagewriter/PackageWriter.h"

namespace ss::test {

// The cases below are named for cutting inside the licence and the install file, and they keep
// 1500 and 7000 bytes after the stub. The long licence (3000 'L's plus CRLF, 3002 bytes) and saver
// (5000 bytes) give those cuts room to land in.
inline PackageDescription SoundPackage() {
    PackageDescription d;
    d.header.Title = "Trust Saver";
    d.header.LicenseFile = "trust-license.txt";
    d.header.BeforeFile = "trust-before.txt";
    d.header.AfterFile = "trust-after.txt";
    d.header.CreateStartMenuGroup = d.header.CreateRunLink = 1;
    d.header.DesktopLinkName = "Trust Saver";
    d.documents[Document::License] = PackageContent::Bytes(std::string(3000, 'L') + "\r\n");
    d.documents[Document::Before] = PackageContent::Bytes("Before installing.\r\n");
    d.documents[Document::After] = PackageContent::Bytes("After installing.\r\n");
    d.files.push_back({"Trust Saver.scr", PackageContent::Bytes(std::string(5000, 'S'))});
    d.files.push_back({"trust.dat", PackageContent::Bytes("data")});
    return d;
}

// The name labels the case in the test's output. Build must return a complete file: stub, package
// bytes and whatever trailer the case wants.
struct DamagedCase {
    const char* name;
    // The whole setup program from the stub's bytes.
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>& stub)> build;
};

inline std::vector<DamagedCase> DamagedCases() {
    const auto sound = [](const std::vector<uint8_t>& stub) { return BuildSetup(stub, SoundPackage()); };
    // With a 1024-byte stub and keepAfterStub 30, the sound file is cut to 1054 bytes. A new
    // trailer naming offset 1024 is then written after the cut, so the reader still finds the
    // package and meets its abrupt end.
    const auto cutAndTrailer = [sound](size_t keepAfterStub) {
        return [sound, keepAfterStub](const std::vector<uint8_t>& stub) {
            PackageBytes b(sound(stub));
            // The cut removes the original trailer together with the tail, which is why a fresh
            // one is written.
            b.Truncate(stub.size() + keepAfterStub);
            return PackageBytes(b.Data()).Trailer(static_cast<int32_t>(stub.size())).Data();
        };
    };
    // Overwrites one int32 at an offset counted from the package start, leaving every other byte
    // as the sound build made it.
    const auto patched = [sound](int64_t at, int32_t value) {
        return [sound, at, value](const std::vector<uint8_t>& stub) {
            return PackageBytes(sound(stub)).PatchInt(static_cast<int64_t>(stub.size()) + at, value).Data();
        };
    };
    return {
        {"cut inside the header", cutAndTrailer(30)},
        {"cut inside the licence", cutAndTrailer(1500)},
        {"cut inside an install file", cutAndTrailer(7000)},
        {"title length past the end", patched(0, 0x7FFFFFF0)},
        {"negative licence size", patched(PackageBytes().Header(SoundPackage().header).Size(), -1)},
        {"install file named ..\\evil.scr",
         [](const std::vector<uint8_t>& stub) {
             // Built through the writer rather than patched, so only the name of files[1]
             // (trust.dat) differs and every length stays consistent.
             PackageDescription d = SoundPackage();
             d.files[1].name = "..\\evil.scr";
             return BuildSetup(stub, d);
         }},
        {"package offset past the package",
         [sound](const std::vector<uint8_t>& stub) {
             std::vector<uint8_t> setup = sound(stub);
             // The int32 eight bytes before the end is the one this case patches as the package
             // offset; 0x10000000 lies far beyond the file.
             return PackageBytes(setup).PatchInt(static_cast<int64_t>(setup.size()) - 8, 0x10000000).Data();
         }},
        {"data after the end marker",
         [sound](const std::vector<uint8_t>& stub) {
             std::vector<uint8_t> setup = sound(stub);
             // Drops the last eight bytes, then appends an install file record after the existing
             // end marker, followed by a second end marker and a fresh trailer.
             setup.resize(setup.size() - 8);
             return PackageBytes(setup)
                 .InstallFile("late.dat", "x")
                 .EndMarker()
                 .Trailer(static_cast<int32_t>(stub.size()))
                 .Data();
         }},
    };
}

} // namespace ss::test
