#pragma once
// The program's main icon: the first icon group of the executable, the one Explorer shows for the file.
// Our windows carry it in their caption and task-bar button, so a setup program whose icon an author
// replaced shows that icon everywhere.
#include <windows.h>

namespace ss::ui {

// The icon at the size of the system metrics `widthMetric` and `heightMetric` (SM_CXICON and SM_CYICON, or
// SM_CXSMICON and SM_CYSMICON); null when the program carries no icon. Shared: never destroyed.
HICON ProgramIcon(int widthMetric, int heightMetric);

} // namespace ss::ui
