/*
 * Turns a package header into manifest key and value pairs, one for each entry of
 * PackageHeaderFields, in that order. Each field's kind picks the value's form. Where StoredWords
 * holds a word for a field, that word shapes the value so that parsing the manifest gives back the
 * same stored word.
 */
#include "tools/mkpackage/HeaderLines.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "tools/mkpackage/ManifestValue.h"

namespace ss {

namespace {

std::string Hex(int32_t word) {
    char text[16];
    // The unsigned bit pattern is printed as eight hex digits, so -1 gives "0xFFFFFFFF".
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(word));
    return text;
}

// Gives nothing when no word is stored for the field.
std::optional<int32_t> StoredWord(const StoredWords& words, std::string_view field) {
    const auto word = words.find(field);
    if (word == words.end()) return std::nullopt;
    return word->second;
}

std::optional<Document> PresentDocument(const TInstallData& header, std::string_view field) {
    for (Document d : PresentDocuments(header)) {
        if (DocumentFieldName(d) == field) return d;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::pair<std::string, std::string>>
HeaderLines(const TInstallData& header, const StoredWords& words, PackageEncoding encoding,
            const std::function<std::string(Document)>& documentValue) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const HeaderField& field : PackageHeaderFields()) {
        const std::optional<int32_t> word = StoredWord(words, field.name);
        std::string value;
        switch (field.kind) {
        case HeaderFieldKind::String:
            // A string field that belongs to a present document takes documentValue's text, a name
            // or a path, instead of the header's own text.
            if (const auto document = PresentDocument(header, field.name)) {
                value = FormatManifestText(documentValue(*document), encoding);
            } else {
                value = FormatManifestText(header.*field.text, encoding, word);
            }
            break;
        case HeaderFieldKind::Colour: value = Hex(header.*field.number); break;
        case HeaderFieldKind::Integer: value = std::to_string(header.*field.number); break;
        // A switch without a stored word prints on or off from its flag. With a stored word, 0 to
        // 255 print in decimal and other values in hex, so 7 gives "7" and 256 gives "0x00000100".
        case HeaderFieldKind::Switch:
            if (!word) {
                value = header.*field.flag ? "on" : "off";
            } else {
                value = *word >= 0 && *word <= 0xFF ? std::to_string(*word) : Hex(*word);
            }
            break;
        }
        lines.emplace_back(std::string(field.name), std::move(value));
    }
    return lines;
}

} // namespace ss
