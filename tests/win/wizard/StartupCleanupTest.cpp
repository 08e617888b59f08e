// Start-up's clean-up after the message loop: the documents it wrote go, nothing else in the temporary
// folder does, and a document that cannot be deleted does not stop the others.
#include "platform/system/Handles.h"
#include "tests/support/Files.h"
#include "tests/win/wizard/WizardFixture.h"

using namespace ss;
using namespace ss::test;

namespace {

TEST_F(WizardTest, CleanUpDeletesWhatStartUpWroteAndNothingElse) {
    PackageDescription d = Package(true, true, true);
    d.header.IconFile = "saver.ico";
    d.documents[Document::Icon] = PackageContent::Bytes("ICON");
    d.header.BackgroundImageFile = "back.jpg";
    d.header.HasBackgroundImage = 0; // named, but not carried: a file of that name is not ours
    std::ofstream(Temp("back.jpg")) << "someone else's";
    std::ofstream(Temp("other.txt")) << "someone else's";
    StartUp(d);

    DeleteWrittenDocuments(Context());
    for (const char* name : {"license.txt", "before.txt", "after.txt", "saver.ico"})
        EXPECT_FALSE(Exists(Temp(name))) << name;
    EXPECT_TRUE(Exists(Temp("back.jpg")));
    EXPECT_TRUE(Exists(Temp("other.txt")));
}

TEST_F(WizardTest, CleanUpGoesOnPastADocumentThatCannotBeDeleted) {
    PackageDescription d = Package(true, true, true);
    d.header.HasBackgroundImage = 1;
    d.header.BackgroundImageFile = "back.jpg";
    d.documents[Document::Picture] = PackageContent::Bytes("JPEG");
    StartUp(d);
    // Held open by someone who shares neither reading nor deleting.
    UniqueFile held(
        CreateFileA(Temp("after.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);

    DeleteWrittenDocuments(Context());
    held.reset();
    EXPECT_TRUE(Exists(Temp("after.txt")));
    for (const char* name : {"license.txt", "before.txt", "back.jpg"})
        EXPECT_FALSE(Exists(Temp(name))) << name;
}

} // namespace
