#include "platform/ui/Font.h"

#include <algorithm>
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

// The first stand-in of `name` the system has; none for a face without stand-ins.
const char* StandIn(std::string_view name) {
    for (const StandIns& standIns : kStandIns) {
        if (name != standIns.face) continue;
        for (const char* face : standIns.candidates)
            if (FaceInstalled(face)) return face;
    }
    return nullptr;
}

std::string Substitute(const std::string& name) {
    const char* standIn = StandIn(name);
    return standIn ? standIn : name;
}

// A TrueType or OpenType face draws everything: the system takes the glyphs it lacks from the faces it
// links to it. A bitmap face has the glyphs of its character set only.
bool DrawsEveryCharacter(HFONT font, const std::wstring& text) {
    WindowDC screen(nullptr);
    Selection selected(screen.dc(), font);
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(screen.dc(), &metrics)) return true;
    if (metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) return true;
    CHARSETINFO charset{};
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<ULONG_PTR>(metrics.tmCharSet)), &charset,
                              TCI_SRCCHARSET))
        return false;
    BOOL unheld = FALSE;
    WideCharToMultiByte(charset.ciACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                        nullptr, 0, nullptr, &unheld);
    return !unheld;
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

HFONT FontHandleFor(const FontDesc& font, int dpi, std::string_view text) {
    const HFONT own = FontHandle(font, dpi);
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return own;
    const char* standIn = StandIn(font.name);
    if (!standIn || DrawsEveryCharacter(own, ToWide(text))) return own;
    FontDesc scalable = font;
    scalable.name = standIn;
    return FontHandle(scalable, dpi);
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
