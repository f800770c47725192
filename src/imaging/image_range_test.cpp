/*
 * Checks the rectangle and the copied pixels of a picture range. The first test runs a table of
 * corner pairs through both functions, so that an empty rectangle and a null cut go together. The
 * second compares a cut with its source pixel by pixel.
 */
#include "imaging/image_range.h"

#include <gtest/gtest.h>

#include <QImage>

namespace vmd {
namespace {

TEST(cutImageRange, CornersInAnyOrderClippedToThePicture) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    const Picture picture(image);
    struct Case {
        TPoint a, b;
        QRect expected;
    } cases[] = {
        {{10, 5}, {30, 25}, QRect(10, 5, 20, 20)},
        {{30, 25}, {10, 5}, QRect(10, 5, 20, 20)},
        {{30, 5}, {10, 25}, QRect(10, 5, 20, 20)},
        {{-15, -7}, {12, 9}, QRect(0, 0, 12, 9)},
        {{35, 20}, {90, 2000000000}, QRect(35, 20, 5, 10)},
        {{-2000000000, -2000000000}, {2000000000, 2000000000}, QRect(0, 0, 40, 30)},
        // nothing left: one line, a single point, wholly outside
        {{10, 5}, {10, 25}, QRect()},
        {{10, 5}, {10, 5}, QRect()},
        {{45, 5}, {60, 25}, QRect()},
        {{-9, 5}, {0, 25}, QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y);
        EXPECT_EQ(ImageRangeRect(picture, c.a, c.b), c.expected);
        const Picture cut = CutImageRange(picture, c.a, c.b);
        EXPECT_EQ(cut.isNull(), c.expected.isEmpty());
        if (!cut.isNull()) {
            EXPECT_EQ(cut.image().size(), c.expected.size());
        }
    }
    // A null picture leaves nothing to clip to, so even a sound range comes back empty.
    EXPECT_TRUE(ImageRangeRect(Picture(), {0, 0}, {5, 5}).isEmpty());
}

TEST(cutImageRange, TheCutOutHoldsThePixelsOfTheRange) {
    QImage image(8, 6, QImage::Format_RGB32);
    // Red tells the column and green the row, so a shifted or mirrored cut shows. The largest
    // values, 7 * 30 = 210 and 5 * 40 = 200, still fit a byte.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, qRgb(x * 30, y * 40, 7));
    // The far corner comes first: x 2 to 6 and y 1 to 4 give 4 x 3 pixels, starting at source
    // pixel (2, 1).
    const Picture cut = CutImageRange(Picture(image), {6, 4}, {2, 1});
    ASSERT_EQ(cut.image().size(), QSize(4, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(cut.image().pixel(x, y), image.pixel(x + 2, y + 1)) << x << "," << y;
    EXPECT_EQ(cut.image().format(), QImage::Format_RGB32);
}

}  // namespace
}  // namespace vmd
