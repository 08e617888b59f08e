// Our windows carry the program's main icon: the first icon group of the executable (this test program
// carries two, ProgramIconTest.rc), at the large and the small size, in their window class.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui/ProgramIcon.h"
#include "platform/ui/Window.h"
#include "tests/support/IconPixels.h"

using namespace ss;

namespace {

class PlainWindow : public ui::Window {
public:
    void Make() {
        CreateHandle("SsProgramIconWindow", 0, 0, WS_OVERLAPPEDWINDOW, "", RECT{0, 0, 50, 50}, nullptr, 0);
    }
};

std::string TestIconPath() {
    std::string path = "Z:" SS_SOURCE_ROOT "/tests/support/icons/setup-test.ico";
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

} // namespace

TEST(ProgramIcon, WindowsCarryTheFirstIconGroupAtBothSizes) {
    PlainWindow window;
    window.Make();
    const HWND hwnd = window.Handle();
    const auto big = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICON));
    const auto small = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICONSM));
    EXPECT_EQ(big, ui::ProgramIcon(SM_CXICON, SM_CYICON));
    EXPECT_EQ(small, ui::ProgramIcon(SM_CXSMICON, SM_CYSMICON));
    for (const auto& [icon, metric] : {std::pair{big, SM_CXICON}, std::pair{small, SM_CXSMICON}}) {
        const int side = GetSystemMetrics(metric);
        EXPECT_EQ(test::IconPixels(icon).first, side);
        EXPECT_EQ(test::IconPixels(icon), test::IconPixels(test::IconFromFile(TestIconPath(), side).get()))
            << side;
    }
}
