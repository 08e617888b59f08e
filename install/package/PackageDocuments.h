#pragma once
// The documents a header announces. Records carry no names: each is bound to its header field by its
// place in the fixed record order below.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "install/package/InstallData.h"

namespace ss {

// In record order.
enum class Document { License, Before, After, Icon, Picture };
inline constexpr std::array<Document, 5> kAllDocuments = {Document::License, Document::Before,
                                                          Document::After, Document::Icon, Document::Picture};

// The documents the header announces, in record order: the text documents and the icon by a non-empty
// name, the picture by `HasBackgroundImage` alone.
std::vector<Document> PresentDocuments(const TInstallData& data);

// The document's file name as the header holds it.
const std::string& DocumentFileName(const TInstallData& data, Document document);

// Where start-up writes the document and everything later reads it: `folder` + "\" + its file name.
std::string DocumentPath(const std::string& folder, const TInstallData& data, Document document);

// The header field that names the document ("LicenseFile", ...).
std::string_view DocumentFieldName(Document document);

} // namespace ss
