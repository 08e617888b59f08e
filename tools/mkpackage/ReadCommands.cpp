// mkpackage --list and --extract: both read the setup program as Install.exe would, and refuse a file
// without a package or with a damaged one in Install.exe's words.
#include <iostream>

#include "platform/core/Stream.h"
#include "tools/mkpackage/Commands.h"
#include "tools/mkpackage/Extraction.h"
#include "tools/mkpackage/IdentityLines.h"
#include "tools/mkpackage/Listing.h"
#include "tools/mkpackage/TextEncoding.h"
#include "platform/core/Utf8Path.h"

namespace ss::mkpackage {

namespace {

// Reads the contents, or says why not and gives the exit code.
int Read(FileStream& file, SetupContents& contents) {
    try {
        contents = ReadSetupContents(file);
        return kDone;
    } catch (const EStreamError&) {
        return Fail(kFileError, "cannot read the file '" + file.FileName() + "'");
    } catch (const Exception& e) {
        // No package, or a damaged one (EPackageDamaged).
        return Fail(kRefused, file.FileName() + ": " + e.Message());
    }
}

} // namespace

int List(const std::string& setup) {
    try {
        FileStream file(setup, FileMode::OpenReadDenyWrite);
        SetupContents contents;
        if (const int code = Read(file, contents); code != kDone) return code;
        std::cout << PrintableText(setup) << "\n" << ListSetup(contents) << ListIdentity(file, contents);
        return kDone;
    } catch (const Exception& e) {
        return Fail(kFileError, e.Message());
    }
}

int Extract(const std::string& setup, const std::string& folder) {
    SetupContents contents;
    try {
        FileStream file(setup, FileMode::OpenReadDenyWrite);
        if (const int code = Read(file, contents); code != kDone) return code;
        ExtractSetup(file, contents, Utf8OfPath(PathFromUtf8(setup).filename()), PathFromUtf8(folder));
    } catch (const EExtractRefused& e) {
        return Fail(kRefused, e.Message());
    } catch (const EFOpenError& e) {
        return Fail(kFileError, e.Message());
    } catch (const EReadError&) {
        return Fail(kFileError,
                    "cannot read the file '" + setup + "' (nothing was left in '" + folder + "')");
    } catch (const Exception& e) {
        return Fail(kFileError, e.Message() + " (nothing was left in '" + folder + "')");
    }
    std::cout << "mkpackage: extracted " << PrintableText(setup) << " into " << PrintableText(folder) << ": "
              << kExtractedManifest << ", " << contents.documents.size() << " documents, "
              << contents.installFiles.size() << " install files\n";
    return kDone;
}

} // namespace ss::mkpackage
