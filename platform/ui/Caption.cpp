/*
 * Converts between plain text and captions in which "&" marks an accelerator: LiteralCaption
 * doubles every ampersand, and ShownCaption strips the marks to give the text a caption shows.
 */
#include "platform/ui/Caption.h"

namespace ss::ui {

std::string LiteralCaption(const std::string& text) {
    std::string caption;
    caption.reserve(text.size());
    for (char c : text) {
        // Example: "A&B" becomes "A&&B".
        if (c == '&') caption += '&';
        caption += c;
    }
    return caption;
}

std::string ShownCaption(const std::string& caption) {
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        // The character after "&" is kept and the mark dropped. Example: "Save && &Quit" shows
        // "Save & Quit"; a lone "&" at the end is dropped.
        if (caption[i] == '&') ++i;
        if (i < caption.size()) shown += caption[i];
    }
    return shown;
}

} // namespace ss::ui
