/*
 * Maps each Document to the header field that names it, and derives which documents a header
 * announces and the path of each one's file.
 */
#include "install/package/PackageDocuments.h"

namespace ss {

std::vector<Document> PresentDocuments(const TInstallData& data) {
    std::vector<Document> present;
    for (Document d : {Document::License, Document::Before, Document::After, Document::Icon}) {
        if (!DocumentFileName(data, d).empty()) present.push_back(d);
    }
    // Appended after the loop, so the picture stays last, matching record order.
    if (data.HasBackgroundImage) present.push_back(Document::Picture);
    return present;
}

const std::string& DocumentFileName(const TInstallData& data, Document document) {
    switch (document) {
    case Document::License: return data.LicenseFile;
    case Document::Before: return data.BeforeFile;
    case Document::After: return data.AfterFile;
    case Document::Icon: return data.IconFile;
    case Document::Picture: break;
    }
    // Reached by Picture, which breaks out of the switch.
    return data.BackgroundImageFile;
}

std::string DocumentPath(const std::string& folder, const TInstallData& data, Document document) {
    // Joins with a single backslash: folder C:\Tmp and LicenseFile eula.txt give C:\Tmp\eula.txt.
    return folder + "\\" + DocumentFileName(data, document);
}

std::string_view DocumentFieldName(Document document) {
    switch (document) {
    case Document::License: return "LicenseFile";
    case Document::Before: return "BeforeFile";
    case Document::After: return "AfterFile";
    case Document::Icon: return "IconFile";
    case Document::Picture: break;
    }
    return "BackgroundImageFile";
}

} // namespace ss
