#pragma once
// The setup wizard's form description: its settings and its component table in creation order, with
// the designer's names, places and texts.
#include "platform/ui/FormDescription.h"

namespace ss {

const ui::FormDesc& FormMainDesc();

} // namespace ss
