#pragma once
// Placement rules of controls inside their parent. One byte each: form descriptions hold tables of them.

namespace ss::ui {

enum class Align : unsigned char { None, Top, Bottom, Left, Right, Client };

enum class Anchors : unsigned char {
    Left = 1,
    Top = 2,
    Right = 4,
    Bottom = 8,
    LeftTop = 3,
    RightBottom = 12
};
constexpr Anchors operator|(Anchors a, Anchors b) {
    return static_cast<Anchors>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(Anchors set, Anchors one) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

} // namespace ss::ui
