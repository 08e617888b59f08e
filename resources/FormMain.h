#pragma once
// The setup wizard's form description: its settings and its component table in creation order, with
// the designer's names, places and texts.
#include "platform/ui/FormDescription.h"

namespace ss {

const ui::FormDesc& FormMainDesc();

// The ready page's text (Label9), a format taking the title; the page's header repeats it.
inline constexpr const char* kReadyToInstallText =
    "Setup is now ready to begin installing %s on your computer.";

} // namespace ss
