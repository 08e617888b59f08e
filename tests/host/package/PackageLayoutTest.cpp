// The package as written and read back: the worked example byte for byte, the readers' edge cases,
// document presence, extraction and the trailer.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "install/package/PackageReaders.h"
#include "install/package/PackageTrailer.h"
#include "install/package/PackageValidator.h"
#include "tests/support/Files.h"
#include "tests/support/PackageSamples.h"
#include "tests/support/ScratchFolder.h"
#include "tools/packagewriter/PackageBytes.h"

using namespace ss;
using namespace ss::test;
namespace fs = std::filesystem;

namespace {

// Reads whitespace-separated hexadecimal tokens and stops at the first token that does not parse.
// A value above 0xFF keeps only its low byte through the cast, so "1FF" gives 0xFF.
std::vector<uint8_t> Hex(const char* text) {
    std::vector<uint8_t> bytes;
    std::istringstream in(text);
    unsigned value;
    while (in >> std::hex >> value) bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
}

// Files of a test's own.
class OnDisk : public ::testing::Test {
protected:
    // The path is joined to the test's own scratch folder, so file names such as "doc.txt" do not
    // clash with those of other fixtures.
    std::string Path(const std::string& name) const { return folder_ / name; }

    ScratchFolder folder_{"package"};
};

} // namespace

// The table is the full package after the stub, 143 bytes in all. It ends with three trailer words
// that the reads at the end of the test check as the end marker, the package offset 37 and the
// magic.
TEST(PackageLayout, WorkedExampleIsWrittenByteForByteAndReadsBack) {
    // clang-format off
    const struct {
        int offset;
        const char* bytes;
    } table[] = {
        {0, "08 00 00 00"},   {4, "4D 79 20 53 61 76 65 72"},  {12, "00 00 00 00"}, {16, "00 00 00 00"},
        {20, "00 00 00 00"},  {24, "00 00 00 00"},             {28, "00 00 00 00"}, {32, "00 00 FF 00"},
        {36, "00 00 00 00"},  {40, "00 00 00 00"},             {44, "01 00 00 00"}, {48, "01 00 00 00"},
        {52, "00 00 00 00"},  {56, "01 00 00 00"},             {60, "01 00 00 00"}, {64, "01 00 00 00"},
        {68, "00 00 00 00"},  {72, "08 00 00 00"},             {76, "4D 79 20 53 61 76 65 72"},
        {84, "00 00 00 00"},  {88, "00 00 00 00"},             {92, "00 00 00 00"}, {96, "00 00 00 00"},
        {100, "00 00 00 00"}, {104, "00 00 00 00"},            {108, "0C 00 00 00"},
        {112, "4D 79 20 53 61 76 65 72 2E 73 63 72"},          {124, "03 00 00 00"}, {128, "61 62 63"},
        {131, "FF FF FF FF"}, {135, "25 00 00 00"} /* L = 37 */, {139, "EE FF EE FF"},
    };
    // clang-format on
    std::vector<uint8_t> expected;
    for (const auto& row : table) {
        // Each row's offset must equal the bytes gathered so far, so a row that is too short or
        // too long stops the test instead of shifting every later row.
        ASSERT_EQ(static_cast<int>(expected.size()), row.offset);
        const auto bytes = Hex(row.bytes);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    ASSERT_EQ(expected.size(), 143u);

    const std::vector<uint8_t> stub = Stub();
    const std::vector<uint8_t> setup = BuildSetup(stub, WorkedExample());
    // The stub takes the first 37 bytes, so the package starts at 37 and ends at 37 + 143 = 180,
    // which is the offset and end that LocatePackage must report.
    ASSERT_EQ(setup.size(), stub.size() + 143);
    EXPECT_TRUE(std::equal(stub.begin(), stub.end(), setup.begin()));
    EXPECT_EQ(std::vector<uint8_t>(setup.begin() + 37, setup.end()), expected);

    MemoryStream s(setup);
    const auto location = LocatePackage(s);
    ASSERT_TRUE(location);
    EXPECT_EQ(location->offset, 37);
    EXPECT_EQ(location->end, 180);
    const PackageLayout layout = ValidatePackage(s, *location);
    // The header takes 108 bytes, and the worked example names no document, so the first install
    // file begins right after it at 145.
    EXPECT_EQ(layout.firstInstallFile, 37 + 108);
    EXPECT_EQ(layout.installFileCount, 1);

    s.SetPosition(location->offset);
    const TInstallData read = ReadInstallData(s);
    EXPECT_EQ(read, WorkedExample().header);
    EXPECT_EQ(read.Title, "My Saver");
    EXPECT_EQ(read.BackgroundStartColor, 0x00FF0000);
    EXPECT_EQ(read.DesktopLinkName, "My Saver");
    EXPECT_EQ(read.ShowBackground, 1);
    EXPECT_EQ(read.CreateWebLink, 0);
    EXPECT_EQ(read.CreateRunLink, 1);
    EXPECT_EQ(s.Position(), 37 + 108);
    EXPECT_EQ(ReadPackageString(s), "My Saver.scr");
    EXPECT_EQ(ReadPackageInt(s), 3);
    // This skips the three data bytes of the only install file, so the next word read is the end
    // marker.
    s.Seek(3, SeekOrigin::Current);
    EXPECT_EQ(ReadPackageInt(s), kPackageEndMarker);
    EXPECT_EQ(ReadPackageInt(s), 37);
    EXPECT_EQ(ReadPackageInt(s), kPackageMagic);
}

TEST(PackageLayout, EveryFieldRoundTripsInItsOwnPlace) {
    // Distinct values in all 23 fields catch a swapped pair (IconFile/BackgroundImageFile differ in
    // package and memory order).
    TInstallData h;
    // The counter gives every field a value different from every other, so a reader that reads a
    // field into its neighbour's slot fails the comparison.
    int n = 0;
    for (const HeaderField& f : PackageHeaderFields()) {
        ++n;
        switch (f.kind) {
        case HeaderFieldKind::String: h.*f.text = std::string(f.name) + "-" + std::to_string(n); break;
        case HeaderFieldKind::Colour:
        case HeaderFieldKind::Integer: h.*f.number = 1000 + n; break;
        case HeaderFieldKind::Switch: h.*f.flag = 1; break;
        }
    }
    // With the picture switch off and the four document names empty, no document record is
    // expected. ReadInstallData must then stop exactly at the end of the written header.
    h.HasBackgroundImage = 0; // no picture record
    h.LicenseFile = h.BeforeFile = h.AfterFile = h.IconFile = "";
    PackageBytes b(Stub());
    b.Header(h);
    MemoryStream s(b.Data());
    s.SetPosition(b.PackageStart());
    EXPECT_EQ(ReadInstallData(s), h);
    EXPECT_EQ(s.Position(), b.Size());
}

TEST(PackageLayout, SwitchKeepsOnlyTheLowByte) {
    const struct {
        int32_t stored;
        uint8_t read;
    } cases[] = {{0, 0}, {1, 1}, {255, 255}, {256, 0}, {0x12345600, 0}, {-1, 255}, {2, 2}};
    for (const auto& c : cases) {
        PackageBytes b(BuildSetup(Stub(), WorkedExample()));
        // Both patches write a whole 4-byte word. CreateStartMenuGroup is checked afterwards to
        // show that its value of 1 is read unchanged next to the patched ones.
        b.PatchInt(37 + 44, c.stored).PatchInt(37 + 100, c.stored); // ShowBackground, ReadmeFromBefore
        MemoryStream s(b.Data());
        s.SetPosition(37);
        const TInstallData read = ReadInstallData(s);
        EXPECT_EQ(read.ShowBackground, c.read) << c.stored;
        EXPECT_EQ(read.ReadmeFromBefore, c.read) << c.stored;
        EXPECT_EQ(read.CreateStartMenuGroup, 1) << c.stored;
    }
}

TEST(PackageReaders, StringOfLengthZeroOrLessIsEmptyAndReadsNoText) {
    // A length of zero or less reads as the empty text and uses up only its own 4-byte word, so
    // the 42 that follows is read next.
    for (int32_t length : {0, -1, -5, INT32_MIN}) {
        PackageBytes b;
        b.Int(length).Int(42);
        MemoryStream s(b.Data());
        EXPECT_EQ(ReadPackageString(s), "") << length;
        EXPECT_EQ(ReadPackageInt(s), 42) << length;
    }
    PackageBytes b;
    // The length-prefixed form keeps an embedded NUL, and all three bytes come back.
    b.String(std::string("a\0b", 3)).Int(42);
    MemoryStream s(b.Data());
    EXPECT_EQ(ReadPackageString(s), std::string("a\0b", 3));
    EXPECT_EQ(ReadPackageInt(s), 42);
}

TEST(PackageReaders, StringLongerThanTheStreamGivesWhatArrivedWithoutAllocatingItsLength) {
    // Only three bytes follow each announced length. The reader returns those three bytes rather
    // than failing, even for INT32_MAX.
    for (int32_t length : {5, 100000, INT32_MAX}) {
        PackageBytes b;
        b.Int(length).Raw("xyz");
        MemoryStream s(b.Data());
        EXPECT_EQ(ReadPackageString(s), "xyz") << length;
    }
}

TEST(PackageLayout, DocumentPresenceFollowsTheNamesAndThePictureSwitch) {
    EXPECT_EQ(PresentDocuments(FullPackage().header),
              (std::vector{Document::License, Document::Before, Document::After, Document::Icon,
                           Document::Picture}));

    // Icon named while the desktop icon is off: present. Picture named while its switch is off: absent.
    PackageDescription d = WorkedExample();
    // An icon name counts as a document whether or not the desktop icon is made. A picture name
    // counts only while HasBackgroundImage is on, so the one record written here is the icon's.
    d.header.CreateDesktopIcon = 0;
    d.header.IconFile = "saver.ico";
    d.header.BackgroundImageFile = "back.jpg";
    d.header.HasBackgroundImage = 0;
    d.documents[Document::Icon] = PackageContent::Bytes("ICON");
    MemoryStream s(BuildSetup(Stub(), d));
    const auto location = LocatePackage(s);
    ASSERT_TRUE(location);
    EXPECT_NO_THROW(ValidatePackage(s, *location));
    s.SetPosition(location->offset);
    const TInstallData h = ReadInstallData(s);
    EXPECT_EQ(PresentDocuments(h), std::vector{Document::Icon});
    // The icon record's size word comes right after the header. Skipping its 4 bytes lands on the
    // first install file's name.
    EXPECT_EQ(ReadPackageInt(s), 4);
    s.Seek(4, SeekOrigin::Current);
    EXPECT_EQ(ReadPackageString(s), "My Saver.scr");
}

TEST_F(OnDisk, DocumentsExtractInRecordOrderAndLeaveTheStreamAtTheFirstInstallFile) {
    const PackageDescription d = FullPackage();
    MemoryStream s(BuildSetup(Stub(), d));
    s.SetPosition(LocatePackage(s)->offset);
    const TInstallData h = ReadInstallData(s);
    EXPECT_EQ(h, d.header);
    const std::map<Document, std::string> expected = {{Document::License, "licence text\r\n"},
                                                      {Document::Before, "before"},
                                                      {Document::After, "after"},
                                                      {Document::Icon, std::string("\0\0\1\0", 4)},
                                                      {Document::Picture, "\xFF\xD8\xFF\xD9"}};
    // Documents are extracted in the order PresentDocuments gives. Each ExtractPackageFile returns
    // the record's size and leaves the stream just after that record.
    for (Document doc : PresentDocuments(h)) {
        const std::string path = Path(DocumentFileName(h, doc));
        EXPECT_EQ(ExtractPackageFile(s, path), static_cast<int32_t>(expected.at(doc).size()));
        EXPECT_EQ(FileText(path), expected.at(doc));
    }
    EXPECT_EQ(ReadPackageString(s), "My Saver.scr");
}

TEST_F(OnDisk, ExtractCopiesExactlyTheRecordAndReplacesAnOlderLongerFile) {
    std::string content(40000, '\0');
    // The pattern varies from byte to byte, so a dropped, repeated or reordered chunk changes the
    // file contents.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 256);
    PackageBytes b;
    b.Record(content).Int(7);
    // The older file is longer than the record. If the extracted file kept any of its old tail,
    // the content comparison would fail.
    std::ofstream(Path("doc.txt")) << std::string(50000, 'x');
    MemoryStream s(b.Data());
    EXPECT_EQ(ExtractPackageFile(s, Path("doc.txt")), 40000);
    EXPECT_EQ(FileText(Path("doc.txt")), content);
    EXPECT_EQ(ReadPackageInt(s), 7);
}

TEST_F(OnDisk, ExtractOfSizeZeroMakesAnEmptyFileAndReadsOnlyTheSize) {
    PackageBytes b;
    // A record of size zero is only its size word, so the 7 is read right after the file is
    // created.
    b.Record("").Int(7);
    MemoryStream s(b.Data());
    EXPECT_EQ(ExtractPackageFile(s, Path("empty.txt")), 0);
    EXPECT_TRUE(fs::exists(Path("empty.txt")));
    EXPECT_EQ(fs::file_size(Path("empty.txt")), 0u);
    EXPECT_EQ(ReadPackageInt(s), 7);
}

TEST_F(OnDisk, ExtractFailuresCarryTheFrameworkTexts) {
    {
        // Cut short: the chunks that arrived stay on disk.
        PackageBytes b;
        // Only 20000 of the 40000 announced bytes exist. After the throw, the file holds exactly
        // one kPackageCopyChunk, so the partial chunk that did arrive is not written.
        b.Int(40000).Raw(std::string(20000, 'a'));
        MemoryStream s(b.Data());
        try {
            ExtractPackageFile(s, Path("short.txt"));
            // ADD_FAILURE marks the case as failed when no exception was thrown.
            ADD_FAILURE();
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Stream read error");
        }
        EXPECT_EQ(fs::file_size(Path("short.txt")), static_cast<uintmax_t>(kPackageCopyChunk));
    }
    {
        PackageBytes b;
        b.Record("text");
        MemoryStream s(b.Data());
        // A folder already holds the name, so the file cannot be created and the path appears in
        // the message.
        fs::create_directory(Path("taken.txt"));
        try {
            ExtractPackageFile(s, Path("taken.txt"));
            ADD_FAILURE();
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(), "Cannot create file " + Path("taken.txt"));
        }
    }
    {
        PackageBytes b;
        b.Record("text");
        MemoryStream s(b.Data());
        try {
            // Writes to /dev/full fail for lack of space, so the write error path is reached.
            ExtractPackageFile(s, "/dev/full");
            ADD_FAILURE();
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), "Stream write error");
        }
    }
}

TEST(PackageTrailer, MagicDecidesWhetherThereIsAPackage) {
    MemoryStream plain(Stub());
    // The stub alone does not end in the magic, so there is no package and no exception.
    EXPECT_FALSE(LocatePackage(plain));

    PackageBytes almost(BuildSetup(Stub(), WorkedExample()));
    // This changes only the magic word at the very end. Any value other than the magic must give
    // no package.
    almost.PatchInt(almost.Size() - 4, static_cast<int32_t>(0xFEEEFFEEu));
    MemoryStream s(almost.Data());
    EXPECT_FALSE(LocatePackage(s));

    // Streams too short to hold a trailer throw EReadError rather than reporting that there is no
    // package, even when they hold part of the magic.
    for (const char* tiny : {"", "\xEE\xFF", "\xEE\xFF\xEE\xFF"}) {
        MemoryStream t(std::vector<uint8_t>(tiny, tiny + std::strlen(tiny)));
        EXPECT_THROW(LocatePackage(t), EReadError) << std::strlen(tiny);
    }
}

TEST(PackageTrailer, IsFoundInFrontOfDataAppendedAfterThePackage) {
    // As a signed file carries its certificate table after the package.
    std::vector<uint8_t> setup = BuildSetup(Stub(), FullPackage());
    // This records where the package ends before the extra bytes are appended, since
    // FindPackageTrailer needs that position.
    const auto packageEnd = static_cast<int64_t>(setup.size());
    setup.insert(setup.end(), 512, 0x30);
    MemoryStream s(setup);
    // LocatePackage reads only the last bytes of the stream, so the 512 appended bytes hide the
    // trailer from it.
    EXPECT_FALSE(LocatePackage(s));
    const auto location = FindPackageTrailer(s, packageEnd);
    ASSERT_TRUE(location);
    EXPECT_EQ(location->offset, 37);
    EXPECT_EQ(ValidatePackage(s, *location).installFileCount, 2);
}

TEST(PackageWriter, RefusesContentsThatDoNotMatchTheAnnouncedDocuments) {
    PackageDescription missing = WorkedExample();
    // The header names a licence document but no content is given for it, so the writer refuses
    // before writing.
    missing.header.LicenseFile = "license.txt";
    MemoryStream out;
    try {
        WritePackage(out, missing);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "No content is given for LicenseFile");
    }
    PackageDescription extra = WorkedExample();
    // This is the reverse case: picture content is given while the header does not announce a
    // picture.
    extra.documents[Document::Picture] = PackageContent::Bytes("jpeg");
    try {
        WritePackage(out, extra);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "A content is given for BackgroundImageFile, which the header does not announce");
    }
}

// A header of empty texts has every field in 4 bytes, so field i's word is at 4 * i.
TEST(PackageWriter, StoredWordsStandInPlaceOfThePlainOnesAndMustAgreeWithTheHeader) {
    TInstallData h;
    h.CreateWebLink = 2;
    h.CreateRunLink = 1;
    // Url and ThemeName store different negative lengths for their empty texts. CreateWebLink
    // stores 0x7702, whose low byte 0x02 matches the switch value 2.
    const StoredWords words = {{"Url", -1}, {"ThemeName", INT32_MIN}, {"CreateWebLink", 0x7702}};
    PackageBytes expected;
    expected.Header(h);
    const auto& fields = PackageHeaderFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // The expected bytes are the plain header with those words patched over each field's own
        // 4-byte slot.
        if (const auto word = words.find(fields[i].name); word != words.end())
            expected.PatchInt(static_cast<int64_t>(4 * i), word->second);
    }
    EXPECT_EQ(PackageBytes().Header(h, words).Data(), expected.Data());
    MemoryStream s(expected.Data());
    // Reading the patched bytes gives back the plain header, since negative lengths read as empty
    // and switches keep only their low byte.
    EXPECT_EQ(ReadInstallData(s), h);

    TInstallData titled = h;
    titled.Title = "T";
    const struct {
        TInstallData header;
        StoredWords words;
        std::string refusal;
    } cases[] = {
        {titled, {{"Title", -1}}, "The stored word -1 of Title is given for a text that is not empty"},
        {h, {{"Url", 0}}, "The stored word 0 of Url is not a negative length"},
        {h, {{"BackgroundDirection", 7}}, "The stored word 7 of BackgroundDirection is given for a number"},
        {h,
         {{"CreateWebLink", 0x103}},
         "The stored word 259 of CreateWebLink has another low byte than the switch"},
        {h, {{"Colour", 1}}, "A stored word names no header field"},
    };
    for (const auto& c : cases) {
        try {
            PackageBytes().Header(c.header, c.words);
            ADD_FAILURE() << c.refusal;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.refusal);
        }
    }
}

TEST_F(OnDisk, SetupProgramFromFilesEqualsTheOneBuiltInMemory) {
    std::string big(70000, 'q');
    // The stub file holds the 37 stub bytes, the same bytes that BuildSetup places in front of the
    // package.
    std::ofstream(Path("stub.exe"), std::ios::binary).write(reinterpret_cast<const char*>(Stub().data()), 37);
    // The licence is written from a file and compared with the same 70000 bytes given in memory.
    std::ofstream(Path("license.txt"), std::ios::binary) << big;
    std::ofstream(Path("saver.scr"), std::ios::binary) << "abc";

    PackageDescription fromFiles = WorkedExample();
    fromFiles.header.LicenseFile = "license.txt";
    fromFiles.documents[Document::License] = PackageContent::File(Path("license.txt"));
    fromFiles.files[0].content = PackageContent::File(Path("saver.scr"));
    WriteSetupProgram(Path("stub.exe"), Path("setup.exe"), fromFiles);

    PackageDescription inMemory = WorkedExample();
    inMemory.header.LicenseFile = "license.txt";
    inMemory.documents[Document::License] = PackageContent::Bytes(big);
    const std::vector<uint8_t> expected = BuildSetup(Stub(), inMemory);
    EXPECT_EQ(ReadFileBytes(Path("setup.exe")), expected);

    // An install file that cannot be opened makes WriteSetupProgram throw EFOpenError.
    fromFiles.files[0].content = PackageContent::File(Path("missing.scr"));
    EXPECT_THROW(WriteSetupProgram(Path("stub.exe"), Path("setup2.exe"), fromFiles), EFOpenError);
}
