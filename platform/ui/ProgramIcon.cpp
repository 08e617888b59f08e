#include "platform/ui/ProgramIcon.h"

#include <string>
#include <variant>

namespace ss::ui {

namespace {

// A resource name as EnumResourceNames hands it: a number, or a string valid only during the call.
using ResourceName = std::variant<WORD, std::string>;

BOOL CALLBACK TakeFirst(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
    auto* first = reinterpret_cast<ResourceName*>(found);
    if (IS_INTRESOURCE(name)) {
        *first = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    } else {
        *first = std::string(name);
    }
    return FALSE; // the first is enough
}

} // namespace

HICON ProgramIcon(int widthMetric, int heightMetric) {
    const HMODULE program = GetModuleHandleA(nullptr);
    ResourceName first = WORD{0};
    // Stopping the enumeration early makes it report failure; the name found is what counts.
    EnumResourceNamesA(program, RT_GROUP_ICON, TakeFirst, reinterpret_cast<LONG_PTR>(&first));
    const LPCSTR name = std::holds_alternative<WORD>(first) ? MAKEINTRESOURCEA(std::get<WORD>(first))
                                                            : std::get<std::string>(first).c_str();
    if (name == nullptr) return nullptr;
    return static_cast<HICON>(LoadImageA(program, name, IMAGE_ICON, GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_SHARED));
}

} // namespace ss::ui
