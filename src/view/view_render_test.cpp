#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/calibration.h"
#include "view/view_layout.h"
#include "view/view_scaler.h"

namespace vmd {
namespace {

// Pixel (x, y) is coloured (x, y, 7): the rendered view shows which image pixel it took.
QImage CoordinateImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x, y, 7));
    return image;
}

struct RenderCase {
    double scale;
    int32_t startX, startY;
};

// Zoomed in, the view pixel at ViewFromImage(p) shows image pixel p, and every view pixel shows
// the image pixel nearest to ImageFromView of it.
TEST(RenderPicturePart, ZoomedInPixelsSitWhereWtoSPutsThem) {
    const QImage image = CoordinateImage(100, 80);
    const QSize view(160, 120);
    const RenderCase cases[] = {{1, 0, 0}, {1, 13, 5}, {1.5, 3, 5}, {2.5, 7, 11}, {3, 50, 40}, {7.3, 10, 2}, {30, 95, 75},
                                {1.2, -20, -10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.startX << " " << c.startY);
        const ViewLayout layout = LayOutView(view, image.size(), c.startX, c.startY, c.scale);
        const QImage out = RenderPicturePart(image, layout.pictureAt, c.scale, layout.target);
        ASSERT_EQ(out.size(), layout.target.size());
        const ViewMapping m{c.startX, c.startY, c.scale, layout.PaintOrigin};
        int checked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const TPoint s = ViewFromImage(m, {double(x), double(y)});
                if (!layout.target.contains(s.x, s.y)) continue;
                ++checked;
                ASSERT_EQ(out.pixel(s.x - layout.target.x(), s.y - layout.target.y()), image.pixel(x, y))
                    << x << "," << y;
            }
        EXPECT_GT(checked, 0);
        for (int sy = layout.target.top(); sy <= layout.target.bottom(); sy += 3)
            for (int sx = layout.target.left(); sx <= layout.target.right(); sx += 3) {
                const TDPoint p = ImageFromView(m, {sx, sy});
                const QRgb shown = out.pixel(sx - layout.target.x(), sy - layout.target.y());
                ASSERT_LE(std::abs(qRed(shown) - p.x), 0.5 + 1e-9) << sx;
                ASSERT_LE(std::abs(qGreen(shown) - p.y), 0.5 + 1e-9) << sy;
            }
    }
}

// Zoomed out, each view pixel is the mean of the image pixels it covers: on a linear ramp
// that is the ramp's value at the pixel's centre.
TEST(RenderPicturePart, ZoomedOutPixelsAverageTheCoveredArea) {
    QImage ramp(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x) ramp.setPixel(x, y, qRgb(x, y, 200 - x / 2));
    const RenderCase cases[] = {{0.5, 0, 0}, {0.25, 0, 0}, {0.37, 20, 10}, {0.8, 30, 30}, {0.02, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const ViewLayout layout = LayOutView({60, 40}, ramp.size(), c.startX, c.startY, c.scale);
        const QImage out = RenderPicturePart(ramp, layout.pictureAt, c.scale, layout.target);
        ASSERT_FALSE(out.isNull());
        const ViewMapping m{c.startX, c.startY, c.scale, layout.PaintOrigin};
        for (int sy = layout.target.top() + 1; sy < layout.target.bottom(); ++sy)
            for (int sx = layout.target.left() + 1; sx < layout.target.right(); ++sx) {
                const TDPoint p = ImageFromView(m, {sx, sy});
                const QRgb v = out.pixel(sx - layout.target.x(), sy - layout.target.y());
                ASSERT_NEAR(qRed(v), p.x, 1.0) << sx << "," << sy;
                ASSERT_NEAR(qGreen(v), p.y, 1.0) << sx << "," << sy;
            }
    }
}

// A large zoomed-out view is computed in two halves at once; strips small enough to be
// computed in one piece must give the same pixels.
TEST(RenderPicturePart, ALargeViewEqualsItsStrips) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = qRgb((x * 7) & 0xff, (y * 3) & 0xff, (x ^ y) & 0xff);
    }
    const double scale = 0.27;
    const QPointF at(3.3, 2.1);
    const QRect target(0, 0, 1084, 812);
    const QImage whole = RenderPicturePart(image, at, scale, target);
    ASSERT_EQ(whole.size(), target.size());
    for (int top = 0; top < target.height(); top += 10) {
        const QRect strip(0, top, target.width(), std::min(10, target.height() - top));
        const QImage part = RenderPicturePart(image, at, scale, strip);
        ASSERT_EQ(part, whole.copy(strip)) << top;
    }
}

// The row sums are taken four bytes at a time; they must be the plain loop's to the bit,
// for odd and even spans (scales), white and black pixels, and parts at any offset.
TEST(RenderPicturePart, TheFastSumsAreThePlainOnes) {
    QImage image(613, 411, QImage::Format_RGB32);
    std::mt19937 rng(5);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = 0xff000000u | (rng() & 0xffffffu);
    }
    for (int x = 0; x < 40; ++x) image.setPixel(x, 0, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    struct Case {
        double scale;
        QPointF at;
        QRect target;
    };
    for (const Case& c : {Case{0.5, {0, 0}, {0, 0, 306, 205}}, Case{0.27, {3.3, 2.1}, {0, 0, 166, 111}},
                          Case{0.1, {-5, 7}, {-3, 2, 70, 40}}, Case{0.93, {1.5, 0}, {10, 10, 400, 300}},
                          Case{0.0341, {0, 0}, {0, 0, 21, 14}}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(RenderPicturePart(image, c.at, c.scale, c.target), RenderPicturePartPlain(image, c.at, c.scale, c.target));
    }
}

TEST(RenderPicturePart, HalfScaleIsTheMeanOfEachTwoByTwoBlock) {
    QImage image(4, 2, QImage::Format_RGB32);
    const QRgb px[2][4] = {{qRgb(0, 0, 0), qRgb(100, 8, 255), qRgb(10, 20, 30), qRgb(10, 20, 30)},
                           {qRgb(200, 0, 1), qRgb(100, 4, 0), qRgb(10, 20, 30), qRgb(50, 60, 70)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) image.setPixel(x, y, px[y][x]);
    const QImage out = RenderPicturePart(image, {0, 0}, 0.5, QRect(0, 0, 2, 1));
    ASSERT_EQ(out.size(), QSize(2, 1));
    EXPECT_EQ(out.pixel(0, 0), qRgb(100, 3, 64));  // (0+100+200+100)/4, 12/4, 256/4
    EXPECT_EQ(out.pixel(1, 0), qRgb(20, 30, 40));
}

TEST(LayOutView, AFittedPictureIsCentredAndWholeEvenFromStartOne) {
    const QSize view(800, 600), picture(4000, 2000);
    const double scale = 0.2;  // width fits exactly, height leaves 200 pixels
    const ViewLayout layout = LayOutView(view, picture, 1, 1, scale);
    EXPECT_EQ(layout.target, QRect(0, 100, 800, 400));
    EXPECT_NEAR(layout.pictureAt.x(), 0, 0.5);
    EXPECT_NEAR(layout.pictureAt.y(), 100, 0.5);
    // The origin is where image pixel (1, 1) lands.
    const ViewMapping m{1, 1, scale, layout.PaintOrigin};
    const TPoint corner = ViewFromImage(m, {0, 0});
    EXPECT_EQ(corner, (TPoint{0, 100}));
    const TPoint far = ViewFromImage(m, {3999, 1999});
    EXPECT_EQ(far, (TPoint{800, 500}));
}

TEST(LayOutView, ALargerPictureStartsAtTheViewEdge) {
    const ViewLayout layout = LayOutView({800, 600}, {4000, 3000}, 1000, 500, 1);
    EXPECT_EQ(layout.PaintOrigin, (TPoint{0, 0}));
    EXPECT_EQ(layout.target, QRect(0, 0, 800, 600));
    const ViewLayout edge = LayOutView({800, 600}, {4000, 3000}, 3500, -100, 1);
    EXPECT_EQ(edge.target, QRect(0, 100, 500, 500));
}

}  // namespace
}  // namespace vmd
