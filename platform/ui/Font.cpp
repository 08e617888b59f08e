#include "platform/ui/Font.h"

#include <map>
#include <tuple>
#include <vector>

#include "platform/system/Handles.h"
#include "platform/ui/Dpi.h"

namespace ss::ui {

namespace {

int CALLBACK NoteFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FaceInstalled(const std::string& face) {
    LOGFONTA query{};
    query.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(query.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    WindowDC screen(nullptr);
    EnumFontFamiliesExA(screen.dc(), &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

std::string Substitute(const std::string& name) {
    static const std::map<std::string, std::vector<std::string>> kNear{
        {"MS Sans Serif", {"Tahoma", "Microsoft Sans Serif", "DejaVu Sans Condensed"}},
    };
    const auto options = kNear.find(name);
    if (options == kNear.end()) return name;
    for (const std::string& face : options->second)
        if (FaceInstalled(face)) return face;
    return name;
}

// The forms are laid out in their faces' metrics. Where a face draws at its designed size (the design
// resolution) and the system has it, it is used as it is; a scalable near face takes its place elsewhere.
std::string FaceFor(const std::string& name, int dpi) {
    if (dpi == kDesignDpi && FaceInstalled(name)) return name;
    return ResolvedFace(name);
}

} // namespace

std::string ResolvedFace(const std::string& name) {
    static std::map<std::string, std::string> resolved;
    auto it = resolved.find(name);
    if (it == resolved.end()) it = resolved.emplace(name, Substitute(name)).first;
    return it->second;
}

HFONT FontHandle(const FontDesc& font, int dpi) {
    using Key = std::tuple<std::string, int, bool, int>;
    static std::map<Key, UniqueFont> fonts;
    const Key key{font.name, font.height, font.bold, dpi};
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        LOGFONTA lf{};
        lf.lfHeight = ScaleToDpi(font.height, dpi);
        lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lstrcpynA(lf.lfFaceName, FaceFor(font.name, dpi).c_str(), LF_FACESIZE);
        it = fonts.emplace(key, UniqueFont(CreateFontIndirectA(&lf))).first;
    }
    return it->second.get();
}

} // namespace ss::ui
