/*
 * Builds texts by one left-to-right scan of the format, and writes numbers in hexadecimal by
 * taking digits from the low end.
 */
#include "platform/core/Format.h"

namespace ss {

std::string FormatStr(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size() + 32);
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A '%' at the very end, or before any letter other than 's' or '%', is copied as it is.
        if (c == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 's') {
                if (next != args.end()) out.append(*next++);
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

std::string HexDigits(uint32_t value, int digits) {
    std::string out;
    // Example: HexDigits(0x1F, 4) inserts 'F', then '1', then two '0's to reach 4 digits, giving
    // "001F"; value 0 still gives one "0".
    do {
        out.insert(out.begin(), "0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value != 0 || static_cast<int>(out.size()) < digits);
    return out;
}

} // namespace ss
