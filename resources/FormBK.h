#pragma once
// The background window's form description: a maximised window with the title and copyright labels,
// each over its shadow, and a tool-window theme frame without caption buttons.
#include "platform/ui/FormDescription.h"

namespace ss {

const ui::FormDesc& FormBKDesc();

} // namespace ss
