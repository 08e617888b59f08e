/*
 * Wraps a multi-line EDIT control whose text, colours and border come from the bound theme. All
 * text, from the description's items, SetLines, AddLine or Clear, passes through WithCrLf and then
 * into the control as wide text. The background brush is cached by ControlColor and dropped on
 * theme change so it is rebuilt in the new colour.
 */
#include "platform/theme/ThemeMemo.h"

#include "platform/theme/ThemePainter.h"
#include "platform/ui/FormDescription.h"
#include "platform/core/Utf8Wide.h"

namespace ss::theme {

const ui::ComponentClass ThemeMemo::Class{"TTeThemeMemo", ui::MakeComponent<ThemeMemo>};

namespace {

// CR LF, a lone LF and a lone CR all end a line; the edit control wants CR LF.
std::string WithCrLf(const std::string& text) {
    std::string out;
    // Reserves a little extra for the CR characters that lone LFs gain.
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            // A CR directly followed by LF counts as one ending. For example, "a\rb\n\r\nc"
            // becomes "a\r\nb\r\n\r\nc".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

ThemeMemo::ThemeMemo(const ui::ComponentDesc& desc, ui::BuildContext& context)
    : WinControl(desc, context), ThemeBinding(desc.engine) {
    const DWORD style = ChildStyle() | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL |
                        (desc.readOnly ? ES_READONLY : 0) |
                        (desc.scrollBars == ui::ScrollBars::Vertical ? WS_VSCROLL : 0);
    CreateControlHandle("EDIT", "TTeThemeMemo", WS_EX_CLIENTEDGE, style, "", BoundsRect(), ParentHandle(),
                        NewControlId());
    FontChanged();
    std::string lines;
    // Each item becomes one line ending in CR LF; WithCrLf then also splits any endings inside an
    // item.
    for (const char* line : desc.items) (lines += line) += "\r\n";
    SetText(WithCrLf(lines));
}

void ThemeMemo::SetLines(const std::string& text) {
    SetText(WithCrLf(text));
}

void ThemeMemo::Clear() {
    SetText("");
}

void ThemeMemo::AddLine(const std::string& line) {
    const int end = GetWindowTextLengthW(Handle());
    // A caret at the end followed by a replacement of the empty selection appends without
    // rewriting the existing text.
    SendMessageW(Handle(), EM_SETSEL, end, end);
    SendMessageW(Handle(), EM_REPLACESEL, FALSE,
                 reinterpret_cast<LPARAM>(ToWide(WithCrLf(line) + "\r\n").c_str()));
    FontChanged();
}

std::string ThemeMemo::Text() const {
    return ui::WindowText(Handle());
}

void ThemeMemo::SetText(const std::string& text) {
    SetWindowTextW(Handle(), ToWide(text).c_str());
    FontChanged();
}

HBRUSH ThemeMemo::ControlColor(HDC dc) {
    SetTextColor(dc, Rgb(Style().windowText));
    SetBkColor(dc, Rgb(Style().window));
    // Created once per theme; ThemeChanged drops it so the next call builds one in the new window
    // colour.
    if (!background_) background_.reset(CreateSolidBrush(Rgb(Style().window)));
    return background_.get();
}

void ThemeMemo::ThemeChanged() {
    background_.reset();
    Invalidate();
}

LRESULT ThemeMemo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE: return DefaultHandler(message, wParam, lParam) & ~DLGC_WANTALLKEYS;
    case WM_NCPAINT: return OnNcPaint(wParam, lParam);
    case WM_SYSCOLORCHANGE: ThemeChanged(); return 0;
    default: return WinControl::HandleMessage(message, wParam, lParam);
    }
}

LRESULT ThemeMemo::OnNcPaint(WPARAM wParam, LPARAM lParam) {
    // The scroll bar as the system draws it, then our border over the system's edge.
    const LRESULT result = DefaultHandler(WM_NCPAINT, wParam, lParam);
    const WindowDC frame(Handle(), WindowDC::Area::Whole);
    // The width is the system edge width, the width of the WS_EX_CLIENTEDGE edge being covered.
    DrawEditBorder(frame.dc(), {0, 0, Width(), Height()}, Style(), GetSystemMetrics(SM_CXEDGE));
    return result;
}

} // namespace ss::theme
