#include "cdmenu/builtin_pictures.h"

#include <gtest/gtest.h>

#include "cdmenu/menu_ini/menu_layout.h"

namespace vmd {
namespace {

TEST(BuiltinPictures, WallpaperCoversTheWindowOnce) {
    const QImage wall = WallPicture();
    EXPECT_EQ(wall.size(), QSize(kMenuClientWidth, kMenuClientHeight));
    EXPECT_FALSE(wall.hasAlphaChannel());
}

TEST(BuiltinPictures, LogoAndTextAreTransparentAroundAndFitTheBottomLeft) {
    const QImage logo = LogoPicture();
    const QImage txt = TextPicture();
    for (const QImage& image : {logo, txt}) {
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(image.width() - 1, 0).alpha(), 0);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) opaque += image.pixelColor(x, y).alpha() == 255 ? 1 : 0;
        EXPECT_GT(opaque, image.width() * image.height() / 20);
    }
    // LOGO at x 16 and TXT at x 76, bottoms 3 pixels above the window's: they stay clear
    // of each other, of the explanation area and of the leftmost bottom button.
    const BottomButtons bottom = LayoutBottomButtons(kMenuClientWidth, true, true);
    EXPECT_LE(16 + logo.width(), 76);
    EXPECT_LT(76 + txt.width(), bottom.rmb.x);
    EXPECT_GE(kMenuClientHeight - 3 - logo.height(), 319 + 53);
    EXPECT_GE(kMenuClientHeight - 3 - txt.height(), 319 + 53);
}

}  // namespace
}  // namespace vmd
