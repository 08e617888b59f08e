#include "platform/ui/ProgramIcon.h"

#include <string>
#include <variant>

namespace ss::ui {

namespace {

// A resource name as EnumResourceNames hands it: a number, or a string valid only during the call.
using ResourceName = std::variant<WORD, std::wstring>;

BOOL CALLBACK TakeFirst(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    auto* first = reinterpret_cast<ResourceName*>(found);
    if (IS_INTRESOURCE(name)) {
        *first = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    } else {
        *first = std::wstring(name);
    }
    return FALSE; // the first is enough
}

} // namespace

HICON ProgramIcon(int widthMetric, int heightMetric) {
    const HMODULE program = GetModuleHandleW(nullptr);
    ResourceName first = WORD{0};
    // Stopping the enumeration early makes it report failure; the name found is what counts.
    EnumResourceNamesW(program, RT_GROUP_ICON, TakeFirst, reinterpret_cast<LONG_PTR>(&first));
    const LPCWSTR name = std::holds_alternative<WORD>(first) ? MAKEINTRESOURCEW(std::get<WORD>(first))
                                                             : std::get<std::wstring>(first).c_str();
    if (name == nullptr) return nullptr;
    return static_cast<HICON>(LoadImageW(program, name, IMAGE_ICON, GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_SHARED));
}

} // namespace ss::ui
