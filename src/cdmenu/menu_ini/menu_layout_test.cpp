/*
 * Checks the button positions against worked pixel values, and the version text in both its forms.
 */
#include "cdmenu/menu_ini/menu_layout.h"

#include <gtest/gtest.h>

#include "cdmenu/menu_ini/menu_version.h"

namespace vmd {
namespace {

TEST(MenuButtonBox, TwoColumnsOfFive) {
    const struct {
        int n;
        Box box;
    } cases[] = {
        {1, {16, 76, 257, 41}},  {2, {16, 124, 257, 41}},  {5, {16, 268, 257, 41}},
        {6, {280, 76, 257, 41}}, {8, {280, 172, 257, 41}}, {10, {280, 268, 257, 41}},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuButtonBox(c.n), c.box) << c.n;
}

// Hidden buttons still get a box, so all three are compared in each case. Only the manual's button
// ever moves, from 161 to 286, when it is shown without the disc button.
TEST(LayoutBottomButtons, RightAlignedReadMeTakesTheDiscButtonsPlace) {
    const struct {
        bool rmb, crb;
        int rmbX, crbX, cmeX;
    } cases[] = {
        {false, true, 161, 286, 411},
        {true, true, 161, 286, 411},
        {true, false, 286, 286, 411},  // README 1 with SHOWCD 0
        {false, false, 161, 286, 411},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rmb << c.crb);
        const BottomButtons b = LayoutBottomButtons(kMenuClientWidth, c.rmb, c.crb);
        EXPECT_EQ(b.rmb, (Box{c.rmbX, 380, 121, 33}));
        EXPECT_EQ(b.crb, (Box{c.crbX, 380, 121, 33}));
        EXPECT_EQ(b.cme, (Box{c.cmeX, 380, 121, 33}));
    }
}

// The last value chooses the letter, R for false and B for true; the third number follows that
// letter and the fourth is the build.
TEST(MenuVersionText, ReleaseOrPreRelease) {
    EXPECT_EQ(MenuVersionText({1, 1, 0, 5, false}), "1.1 R0 build 5");
    EXPECT_EQ(MenuVersionText({2, 10, 3, 0, true}), "2.10 B3 build 0");
}

}  // namespace
}  // namespace vmd
