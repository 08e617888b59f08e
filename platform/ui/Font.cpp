#include "platform/ui/Font.h"

#include <vector>

#include "platform/core/SmallMap.h"
#include "platform/system/Handles.h"
#include "platform/ui/Dpi.h"
#include "platform/core/Utf8Wide.h"

namespace ss::ui {

namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FaceInstalled(const std::string& face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(query.lfFaceName, ToWide(face).c_str(), LF_FACESIZE);
    bool found = false;
    WindowDC screen(nullptr);
    EnumFontFamiliesExW(screen.dc(), &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The scalable faces that may take the place of a bitmap face, best first.
struct StandIns {
    const char* face;
    const char* candidates[3];
};
constexpr StandIns kStandIns[] = {
    {"MS Sans Serif", {"Tahoma", "Microsoft Sans Serif", "DejaVu Sans Condensed"}},
};

std::string Substitute(const std::string& name) {
    for (const StandIns& standIns : kStandIns) {
        if (name != standIns.face) continue;
        for (const char* face : standIns.candidates)
            if (FaceInstalled(face)) return face;
    }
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
    static SmallMap<std::string, std::string> resolved;
    if (const std::string* face = resolved.Find(name)) return *face;
    return resolved.Set(name, Substitute(name));
}

HFONT FontHandle(const FontDesc& font, int dpi) {
    // A form uses a handful: searched in order, the cheap fields first.
    struct Made {
        std::string name;
        int height;
        bool bold;
        int dpi;
        UniqueFont font;
    };
    static std::vector<Made> fonts;
    for (const Made& made : fonts)
        if (made.height == font.height && made.bold == font.bold && made.dpi == dpi && made.name == font.name)
            return made.font.get();
    LOGFONTW lf{};
    lf.lfHeight = ScaleToDpi(font.height, dpi);
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    std::string name(font.name);
    lstrcpynW(lf.lfFaceName, ToWide(FaceFor(name, dpi)).c_str(), LF_FACESIZE);
    return fonts
        .emplace_back(
            Made{std::move(name), font.height, font.bold, dpi, UniqueFont(CreateFontIndirectW(&lf))})
        .font.get();
}

} // namespace ss::ui
