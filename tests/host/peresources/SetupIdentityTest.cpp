// The identity written into the real stubs of both builds (PE32 and PE32+): read back, every other
// resource and every section as they were, the file's layout consistent, the same bytes each time, and
// stubs that are not plain programs or whose resources are damaged refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/BuiltStubs.h"
#include "tests/support/Files.h"
#include "tools/peresources/PeImage.h"
#include "tools/peresources/ResourceError.h"
#include "tools/peresources/ResourceTree.h"
#include "tools/peresources/SetupIdentity.h"

using namespace ss;

namespace {

// Reads a whole file through test::FileText and turns its characters into bytes.
std::vector<uint8_t> FileBytes(const std::string& path) {
    const std::string text = test::FileText(path);
    return {text.begin(), text.end()};
}

// Little-endian 32-bit read; the top byte is widened to uint32_t before the shift by 24, so the
// shift does not run into the sign bit of the promoted int.
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

size_t OptionalHeader(const std::vector<uint8_t>& bytes) {
    // The word at 0x3C gives the PE signature's offset; the 4-byte signature and the 20-byte file
    // header come before the optional header, hence + 24.
    return U32(bytes, 0x3C) + 24;
}

// Every field is set, with a non-ASCII character in the description and the test icon's three
// images, so every string and the icon go through the writer.
pe::SetupIdentity FullIdentity() {
    pe::SetupIdentity identity;
    identity.icon = pe::ReadIconFile(FileBytes(test::SetupTestIconPath()));
    identity.version = pe::SetupIdentity::Version{u"3.1.4", {3, 1, 4, 0}};
    identity.productName = u"My Saver";
    identity.description = u"My Saver Setup \u20AC";
    identity.company = u"Example Ltd";
    identity.copyright = u"(c) 2026 Example";
    identity.fileName = u"My Saver Setup.exe";
    return identity;
}

std::u16string StringOf(const pe::VersionInfo& version, std::u16string_view name) {
    for (const auto& [key, text] : version.Strings())
        if (key == name) return text;
    return u"(missing)";
}

// True for the four resource types the identity may rewrite; with these erased from both lists,
// what remains must match entry for entry.
bool Identity(const pe::Resource& r) {
    return r.type == pe::ResourceName::Number(pe::kIconType) ||
           r.type == pe::ResourceName::Number(pe::kGroupIconType) ||
           r.type == pe::ResourceName::Number(pe::kVersionType) ||
           r.type == pe::ResourceName::Number(pe::kRawDataType);
}

class StubIdentity : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // A stub that has not been built skips the test rather than failing it, and the message
        // names the build command that makes it.
        if (!test::StubBuilt(GetParam()))
            GTEST_SKIP() << test::BuiltStubPath(GetParam()) << " is not built (scripts/build win"
                         << GetParam() << " --target Install)";
        stub_ = FileBytes(test::BuiltStubPath(GetParam()));
    }

    // Like the icon Refusal: "written" when WriteSetupIdentity accepts the stub, else the
    // EResourceError's message.
    std::string Refusal(const std::vector<uint8_t>& stub) const {
        try {
            pe::WriteSetupIdentity(stub, FullIdentity());
            return "written";
        } catch (const pe::EResourceError& e) {
            return e.Message();
        }
    }

    void CheckLayout(const std::vector<uint8_t>& written) const;

    std::vector<uint8_t> stub_;
};

} // namespace

TEST_P(StubIdentity, ReadsBackWhatWasWrittenAndKeepsEveryOtherResource) {
    const std::vector<uint8_t> written = pe::WriteSetupIdentity(stub_, FullIdentity());
    const pe::StubIdentity back = pe::ReadStubIdentity(written);
    EXPECT_TRUE(back.written);
    // The unmodified stub reads back as not written, so the flag tells a written identity from the
    // stub's own.
    EXPECT_FALSE(pe::ReadStubIdentity(stub_).written);
    const std::vector<pe::IconImage> icon = *FullIdentity().icon;
    ASSERT_EQ(back.icon.size(), icon.size());
    for (size_t i = 0; i < icon.size(); ++i) {
        EXPECT_EQ(back.icon[i].data, icon[i].data);
        EXPECT_EQ(back.icon[i].width, icon[i].width);
        EXPECT_EQ(back.icon[i].bitCount, icon[i].bitCount);
    }
    ASSERT_TRUE(back.version);
    EXPECT_EQ(back.version->FileVersion(), (pe::VersionNumber{3, 1, 4, 0}));
    EXPECT_EQ(back.version->ProductVersion(), (pe::VersionNumber{3, 1, 4, 0}));
    // The version table key is taken over from the stub, not from the identity.
    EXPECT_EQ(back.version->TableKey(), pe::ReadStubIdentity(stub_).version->TableKey());
    const std::pair<std::u16string_view, std::u16string_view> strings[] = {
        {u"FileVersion", u"3.1.4"},
        {u"ProductVersion", u"3.1.4"},
        {u"ProductName", u"My Saver"},
        {u"FileDescription", u"My Saver Setup \u20AC"},
        {u"CompanyName", u"Example Ltd"},
        {u"LegalCopyright", u"(c) 2026 Example"},
        {u"OriginalFilename", u"My Saver Setup.exe"},
        {u"InternalName", u"My Saver Setup"}};
    // InternalName is the file name without its ".exe", and both version strings are the text form
    // given, not the four-part number.
    for (const auto& [name, text] : strings) EXPECT_EQ(StringOf(*back.version, name), text);

    // Everything else, the application manifest among it, byte for byte.
    std::vector<pe::Resource> before = pe::ReadResources(pe::PeImage(stub_));
    std::vector<pe::Resource> after = pe::ReadResources(pe::PeImage(written));
    // std::erase_if keeps the remaining resources in order, so the lists are compared position by
    // position and the writer must keep that order.
    std::erase_if(before, Identity);
    std::erase_if(after, Identity);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(after[i].type == before[i].type && after[i].name == before[i].name);
        EXPECT_EQ(after[i].language, before[i].language);
        EXPECT_EQ(after[i].data, before[i].data);
    }
}

// The test icon takes less room than the stub's own, a large one more: the relocations move either way.
TEST_P(StubIdentity, RebuildsTheResourceSectionAndMovesWhatFollowsIt) {
    pe::SetupIdentity large = FullIdentity();
    // Padding the first image to 300000 bytes with 0x5A grows the rebuilt section past the stub's
    // own.
    large.icon->front().data.resize(300000, 0x5A);
    for (const pe::SetupIdentity& identity : {FullIdentity(), large})
        CheckLayout(pe::WriteSetupIdentity(stub_, identity));
}

// Compares the rewritten file with stub_ section by section: the resource section keeps its start
// in memory and in the file and only changes size, and .reloc, when it lies beyond the resources,
// is checked for where it moved.
void StubIdentity::CheckLayout(const std::vector<uint8_t>& written) const {
    const pe::PeImage original(stub_);
    const pe::PeImage image(written);
    const pe::Section& oldResources = original.ResourceSection();
    const pe::Section& resources = image.ResourceSection();
    EXPECT_EQ(resources.virtualAddress, oldResources.virtualAddress);
    EXPECT_EQ(resources.rawPointer, oldResources.rawPointer);
    // Both identities in the layout test change the section's size, so an unchanged size would
    // mean the section was not rebuilt.
    EXPECT_NE(resources.virtualSize, oldResources.virtualSize);
    EXPECT_EQ(image.Directory(pe::kResourceDirectory).size, resources.virtualSize);
    // The raw size stays a multiple of 512, however the new content's length falls.
    EXPECT_EQ(resources.rawSize % 512, 0u);

    ASSERT_EQ(image.Sections().size(), original.Sections().size());
    for (size_t i = 0; i < image.Sections().size(); ++i) {
        const pe::Section& was = original.Sections()[i];
        const pe::Section& now = image.Sections()[i];
        EXPECT_EQ(now.name, was.name);
        // Equal virtual size exactly when the section is not .rsrc: only the resources may grow or
        // shrink.
        EXPECT_EQ(now.virtualSize == was.virtualSize, now.name != ".rsrc") << now.name;
        // Every section keeps its contents; those in front of the resources keep their place too.
        EXPECT_TRUE(std::equal(written.begin() + now.rawPointer,
                               written.begin() + now.rawPointer + was.rawSize,
                               stub_.begin() + was.rawPointer) ||
                    now.name == ".rsrc")
            << now.name;
        // A section placed below the resources in memory must not move at all.
        if (was.virtualAddress < oldResources.virtualAddress) {
            EXPECT_EQ(now.virtualAddress, was.virtualAddress);
            EXPECT_EQ(now.rawPointer, was.rawPointer);
        } else if (now.name == ".reloc") {
            EXPECT_EQ(now.virtualAddress % image.SectionAlignment(), 0u);
            // The relocations start on a section boundary at or beyond the new end of the
            // resources, and in the file directly after them.
            EXPECT_GE(now.virtualAddress, resources.virtualAddress + resources.virtualSize);
            EXPECT_EQ(now.rawPointer, resources.rawPointer + resources.rawSize);
            EXPECT_EQ(image.Directory(pe::kRelocationDirectory).rva, now.virtualAddress);
            EXPECT_EQ(image.Directory(pe::kRelocationDirectory).size,
                      original.Directory(pe::kRelocationDirectory).size);
            EXPECT_EQ(U32(written, OptionalHeader(written) + 56), // SizeOfImage
                      (now.virtualAddress + now.virtualSize + 0xFFF) / 0x1000 * 0x1000);
        }
    }
    // The file grows or shrinks by exactly the change in the resources' raw size; nothing is added
    // elsewhere.
    EXPECT_EQ(written.size(), stub_.size() - oldResources.rawSize + resources.rawSize);
    // SizeOfInitializedData grows with the resources' file size; the checksum is the file's.
    EXPECT_EQ(U32(written, OptionalHeader(written) + 8),
              U32(stub_, OptionalHeader(stub_) + 8) - oldResources.rawSize + resources.rawSize);
    // PeChecksum is told where the checksum field lies, at offset 64 of the optional header.
    EXPECT_EQ(U32(written, OptionalHeader(written) + 64),
              pe::PeChecksum(written, OptionalHeader(written) + 64));
}

TEST_P(StubIdentity, SameInputsGiveTheSameBytesAndTheStubsOwnIdentityWritesBackUnchanged) {
    const std::vector<uint8_t> once = pe::WriteSetupIdentity(stub_, FullIdentity());
    // The same stub and the same identity must give identical bytes on every run.
    EXPECT_EQ(pe::WriteSetupIdentity(stub_, FullIdentity()), once);
    // The linker's checksum is the one this computes.
    EXPECT_EQ(U32(stub_, OptionalHeader(stub_) + 64), pe::PeChecksum(stub_, OptionalHeader(stub_) + 64));

    // The stub's own icon, kept: its images are written again, the same.
    pe::SetupIdentity ownIcon = FullIdentity();
    // An identity without an icon leaves the stub's icon in place; the rewritten file must hold as
    // many images with the same data.
    ownIcon.icon.reset();
    const pe::StubIdentity own = pe::ReadStubIdentity(pe::WriteSetupIdentity(stub_, ownIcon));
    const pe::StubIdentity stubs = pe::ReadStubIdentity(stub_);
    ASSERT_EQ(own.icon.size(), stubs.icon.size());
    for (size_t i = 0; i < own.icon.size(); ++i) EXPECT_EQ(own.icon[i].data, stubs.icon[i].data);
}

TEST_P(StubIdentity, RefusesStubsThatAreNotPlainProgramsOrWhoseResourcesAreDamaged) {
    const pe::PeImage image(stub_);
    const size_t optional = OptionalHeader(stub_);
    // The data directories start 96 bytes into the PE32 optional header and 112 into the PE32+
    // one; each entry is 8 bytes, an address then a size, hence 8 * index below.
    const size_t directories = optional + (image.IsPe32Plus() ? 112 : 96);
    const uint32_t resources = image.ResourceSection().rawPointer;
    // Stores a 32-bit value low byte first at the given offset.
    const auto set = [](std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    // A certificate table of 16 bytes appended, as a signer appends it.
    std::vector<uint8_t> signedStub = stub_;
    set(signedStub, directories + 8 * pe::kCertificateDirectory, static_cast<uint32_t>(stub_.size()));
    set(signedStub, directories + 8 * pe::kCertificateDirectory + 4, 16);
    // Resizing adds 16 zero bytes after the old end, where the certificate entry now points.
    signedStub.resize(stub_.size() + 16);
    std::vector<uint8_t> overlay = stub_;
    overlay.insert(overlay.end(), {'d', 'a', 't', 'a'});
    // Keeps the file only up to 100 bytes into the resource section, so .rsrc claims more than the
    // file holds.
    const std::vector<uint8_t> cut(stub_.begin(), stub_.begin() + resources + 100);
    // The root table's first entry points back at the root.
    std::vector<uint8_t> loop = stub_;
    set(loop, resources + 16 + 4, 0x80000000u);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"signed", signedStub, "it is signed (it carries a certificate table): use the stub as it was built"},
        {"overlay", overlay, "it carries 4 bytes after its last section: use the stub as it was built"},
        {"cut", cut, "its section .rsrc lies beyond the end of the file"},
        {"loop", loop, "the resource directory refers to one table twice"},
        {"not a program", std::vector<uint8_t>(stub_.begin() + 2, stub_.end()),
         "it is not a Windows program (no MZ)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.bytes), c.message) << c.what;
    // The untouched stub is accepted, so each refusal above comes from its one change.
    EXPECT_EQ(Refusal(stub_), "written");
}

// Runs every StubIdentity test once per build, named Win32 and Win64 after the parameter.
INSTANTIATE_TEST_SUITE_P(BothBuilds, StubIdentity, ::testing::Values(32, 64),
                         [](const auto& info) { return "Win" + std::to_string(info.param); });

// The bytes of the resource directory bent in turn, and the file cut at many
// places: each stub is read and rewritten or refused with EResourceError, and never read outside its bytes
// (the sanitizers watch).
TEST_P(StubIdentity, BentOrCutStubsAreRefusedOrRewrittenNeverMisread) {
    const pe::PeImage image(stub_);
    const uint32_t start = image.ResourceSection().rawPointer;
    const pe::SetupIdentity identity = FullIdentity();
    size_t refused = 0;
    // Reads and then writes; a refusal by EResourceError at either step is counted, and any other
    // exception fails the test.
    const auto attempt = [&](const std::vector<uint8_t>& bytes) {
        try {
            pe::ReadStubIdentity(bytes);
            pe::WriteSetupIdentity(bytes, identity);
        } catch (const pe::EResourceError&) {
            ++refused;
        }
    };
    // The directory tables and entries lie at the section's start: every other byte of them, inverted.
    for (size_t at = start; at < start + 512; at += 2) {
        std::vector<uint8_t> bent = stub_;
        bent[at] ^= 0xFF;
        attempt(bent);
    }
    // Cuts at 0, 40009, 80018 and so on, always short of the whole file.
    for (size_t size = 0; size < stub_.size(); size += 40009)
        attempt(std::vector<uint8_t>(stub_.begin(), stub_.begin() + size));
    // At least one bent or cut stub must be refused, so the sweep cannot pass without reaching the
    // refusals.
    EXPECT_GT(refused, 0u);
}
