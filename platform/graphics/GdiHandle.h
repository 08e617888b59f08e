/*
 * Deleters that let std::unique_ptr own brushes, bitmaps and memory DCs, plus a guard that puts
 * back a DC's earlier selection at scope end.
 */
#pragma once
// Move-only owners for GDI handles.
#include <windows.h>

#include <memory>
#include <type_traits>

namespace ss {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
struct DcDeleter {
    void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};

using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
using UniqueDC = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Puts back the object that a SelectObject call displaced.
class SelectionRestorer {
public:
    // `original` is the value an earlier SelectObject call returned; the restorer itself selects
    // nothing until it is destroyed.
    SelectionRestorer(HDC dc, HGDIOBJ original) noexcept : dc_(dc), original_(original) {}
    // Putting the original back first matters, because GDI does not delete an object that is still
    // selected into a DC.
    ~SelectionRestorer() { SelectObject(dc_, original_); }
    SelectionRestorer(const SelectionRestorer&) = delete;
    SelectionRestorer& operator=(const SelectionRestorer&) = delete;

private:
    HDC dc_;
    HGDIOBJ original_;
};

} // namespace ss
