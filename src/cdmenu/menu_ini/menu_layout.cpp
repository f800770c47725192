/*
 * Computes fixed pixel positions for the two menu columns and the bottom row.
 */
#include "cdmenu/menu_ini/menu_layout.h"

namespace vmd {

namespace {
constexpr int kBottomY = 380;
constexpr int kBottomWidth = 121;
constexpr int kBottomHeight = 33;
constexpr int kRightMargin = 23;
constexpr int kGap = 4;
}  // namespace

Box MenuButtonBox(int n) {
    // Rows restart in the second column: button 8 gets row 2, so y is 76 + 96 = 172.
    const int row = (n - 1) % 5;
    const int x = n <= 5 ? 16 : 280;
    return Box{x, 76 + 48 * row, 257, 41};
}

BottomButtons LayoutBottomButtons(int clientWidth, bool rmbVisible, bool crbVisible) {
    BottomButtons b;
    // With a width of 555, the x positions are 411, 286 and 161.
    b.cme = Box{clientWidth - kBottomWidth - kRightMargin, kBottomY, kBottomWidth, kBottomHeight};
    b.crb = Box{b.cme.x - kBottomWidth - kGap, kBottomY, kBottomWidth, kBottomHeight};
    b.rmb = Box{b.crb.x - kBottomWidth - kGap, kBottomY, kBottomWidth, kBottomHeight};
    if (rmbVisible && !crbVisible) b.rmb.x = b.crb.x;
    return b;
}

}  // namespace vmd
