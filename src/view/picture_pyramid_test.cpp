#include "view/picture_pyramid.h"

#include <gtest/gtest.h>

namespace vmd {
namespace {

QImage Grey(const std::vector<std::vector<int>>& rows) {
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = rows[size_t(y)][size_t(x)];
            image.setPixel(x, y, qRgb(v, 255 - v, v / 2));
        }
    return image;
}

// Each channel is the rounded mean of the block; the odd last column and row average the
// pixels they have.
TEST(HalvePicture, AveragesTwoByTwoBlocksAndTheOddEdges) {
    const QImage half = HalvePicture(Grey({{0, 1, 10}, {2, 4, 20}, {100, 201, 7}}));
    ASSERT_EQ(half.size(), QSize(2, 2));
    const int expected[2][2] = {{2, 15}, {151, 7}};  // 7/4 -> 2, 30/2, 301/2 -> 151 (rounded half up)
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const int v = expected[y][x];
            EXPECT_EQ(qRed(half.pixel(x, y)), v) << x << "," << y;
            EXPECT_EQ(qGreen(half.pixel(x, y)), 255 - v + (x == 0 && y == 1 ? 1 : 0)) << x << "," << y;
        }
    EXPECT_TRUE(HalvePicture(QImage(4, 4, QImage::Format_ARGB32)).isNull()) << "only RGB32 is halved";
}

// The level drawn from keeps at least one level pixel per view pixel; none is offered
// before the worker made it, or for a view at full size.
TEST(PicturePyramid, OffersTheCoarsestLevelThatStillCoversEveryViewPixel) {
    QImage image(1030, 1030, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    PicturePyramid pyramid;
    pyramid.build(image, 100);
    pyramid.wait();
    struct Case {
        double scale;
        int factor;
        int width;
    };
    for (const Case c : {Case{1.0, 1, 0}, Case{0.6, 1, 0}, Case{0.5, 2, 515}, Case{0.3, 2, 515},
                         Case{0.25, 4, 258}, Case{0.01, 8, 129}}) {
        const PicturePyramid::Level level = pyramid.levelFor(c.scale);
        EXPECT_EQ(level.factor, c.factor) << c.scale;
        EXPECT_EQ(level.image.width(), c.width) << c.scale;
    }
    pyramid.clear();
    EXPECT_TRUE(pyramid.levelFor(0.1).image.isNull());
}

}  // namespace
}  // namespace vmd
