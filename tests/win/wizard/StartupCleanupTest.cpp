// Start-up's clean-up: the documents live in a folder of the program's own, which goes with everything in
// it when the setup context does; what others keep in the temporary folder, under the documents' names
// too, is never touched.
#include "platform/system/Handles.h"
#include "tests/support/Files.h"
#include "tests/win/wizard/WizardFixture.h"

using namespace ss;
using namespace ss::test;

namespace {

TEST_F(WizardTest, TheDocumentFolderGoesWithTheContextAndNothingElseDoes) {
    PackageDescription d = Package(true, true, true);
    d.header.IconFile = "saver.ico";
    d.documents[Document::Icon] = PackageContent::Bytes("ICON");
    const FolderListing others = {
        {"license.txt", "someone else's"}, {"before.txt\\", ""}, {"other.txt", "x"}};
    FillFolder(Temp(""), others);
    StartUp(d);
    const std::string folder = Context().documentFolder.Path();
    EXPECT_EQ(ListFolder(folder).size(), 4u);

    setup_.reset();
    EXPECT_FALSE(Exists(folder));
    EXPECT_EQ(ListFolder(Temp("")), others);
}

TEST_F(WizardTest, CleanUpGoesOnPastADocumentThatCannotBeDeleted) {
    StartUp(Package(true, true, true));
    const std::string folder = Context().documentFolder.Path();
    // Held open by someone who shares neither reading nor deleting.
    UniqueFile held(CreateFileA(DocumentPath(Context(), Document::Before).c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);

    setup_.reset();
    held.reset();
    EXPECT_EQ(ListFolder(folder), (FolderListing{{"before.txt", "Read me before.\r\n"}}));
}

} // namespace
