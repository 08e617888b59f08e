#pragma once
// Captions in which "&" marks the accelerator of the next character ("&&" is one "&"), as labels, buttons
// and check boxes show them.
#include <string>

namespace ss::ui {

// `text` as a caption that shows it as written: every "&" doubled, so that none marks an accelerator. For
// texts that come from outside the form, such as a title or a file name put into a caption.
std::string LiteralCaption(const std::string& text);
// What a caption shows: the marks gone, "&&" as one "&".
std::string ShownCaption(const std::string& caption);

} // namespace ss::ui
