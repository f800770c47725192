/*
 * Checks the loupe by painting it into plain images and reading pixels back. The test picture
 * encodes each pixel's coordinates in its colour, so a lens pixel tells which picture pixel it was
 * taken from, and the expected one is computed from the pointer, the view mapping and the
 * magnification. Further tests cover the choice of corner, the mapping handed to the figures and
 * the two ways of not being shown.
 */
#include "view/loupe.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

namespace vmd {
namespace {

// Pixel (x, y) is coloured (x, y, 7): the loupe shows which picture pixel it took.
QImage CoordinateImage(int width, int height) {
    // Colour channels hold 0 to 255, so coordinates stay unique only up to 256 pixels a side. The
    // blue of 7 sets picture pixels apart from the grey outside and from the black background.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x, y, 7));
    return image;
}

// The magnification is the expected result, and scale repeats the DispScale inside view.
struct LoupeCase {
    double scale;
    double magnification;
    ViewMapping view;
    QPoint pointer;
};

// On a painted view, the loupe's centre pixel shows the picture pixel under the pointer
// (the image point a click there stores), and every other pixel of its disc shows the
// picture pixel at the loupe's magnification around it, away from the crosshair.
TEST(Loupe, CentreShowsThePixelUnderThePointerAtFourTimesTheScaleAtLeastTwo) {
    const QImage picture = CoordinateImage(240, 200);
    const QSize viewSize(500, 400);
    // The last case falls under the least magnification: four times 0.25 is 1, so 2 is expected.
    // Its pointer is 23 and 21 pixels from the picture's corner, about 5 picture pixels, so much
    // of the lens is grey.
    const LoupeCase cases[] = {
        {3, 12, {20, 30, 3, {0, 0}}, {130, 95}},
        {1, 4, {0, 0, 1, {10, 5}}, {200, 150}},
        {0.9, 3.6, {0, 0, 0.9, {3, 7}}, {50, 170}},
        {0.25, 2, {0, 0, 0.25, {200, 150}}, {223, 171}},
    };
    for (const LoupeCase& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_DOUBLE_EQ(Loupe::Magnification(c.scale), c.magnification);
        QImage view(viewSize, QImage::Format_RGB32);
        view.fill(Qt::black);
        Loupe loupe;
        loupe.showAt(c.pointer);
        {
            // The painter must end before the image's pixels are read.
            QPainter painter(&view);
            loupe.paint(painter, picture, c.view, viewSize, nullptr);
        }
        const QRect box = Loupe::Placement(viewSize, c.pointer);
        EXPECT_FALSE(box.contains(c.pointer)) << "the loupe never covers the spot";
        const TDPoint p = ImageFromView(c.view, TPoint{c.pointer.x(), c.pointer.y()});
        const QPoint centre = box.topLeft() + QPoint(Loupe::kRadius, Loupe::kRadius);
        EXPECT_EQ(view.pixel(centre), picture.pixel(int(std::floor(p.x)), int(std::floor(p.y))));
        int checked = 0;
        for (int v = 0; v < Loupe::kDiameter; ++v)
            for (int u = 0; u < Loupe::kDiameter; ++u) {
                const int du = u - Loupe::kRadius, dv = v - Loupe::kRadius;
                // Skips the crosshair's row and column, and the rim by staying within 76 pixels of
                // the centre.
                if (du == 0 || dv == 0 || du * du + dv * dv > (Loupe::kRadius - 4) * (Loupe::kRadius - 4)) continue;
                const int x = int(std::floor(p.x + du / c.magnification));
                const int y = int(std::floor(p.y + dv / c.magnification));
                // The grey must match the colour the loupe uses outside the picture.
                const QRgb expected = picture.rect().contains(x, y) ? picture.pixel(x, y) : qRgb(96, 96, 96);
                ASSERT_EQ(view.pixel(box.x() + u, box.y() + v), expected) << u << "," << v;
                ++checked;
            }
        // A disc of radius 76 has about 18100 pixels, less some 300 on the crosshair lines; the
        // bound shows that the loop really compared them.
        EXPECT_GT(checked, 17000);
    }
}

TEST(Loupe, SitsInTheCornerAwayFromThePointer) {
    const QSize view(800, 600);
    // The far corner is at 800 - 8 - 161 = 631 and 600 - 8 - 161 = 431.
    const int far = 800 - Loupe::kMargin - Loupe::kDiameter, low = 600 - Loupe::kMargin - Loupe::kDiameter;
    EXPECT_EQ(Loupe::Placement(view, {10, 10}).topLeft(), QPoint(far, low));
    EXPECT_EQ(Loupe::Placement(view, {790, 10}).topLeft(), QPoint(Loupe::kMargin, low));
    EXPECT_EQ(Loupe::Placement(view, {10, 590}).topLeft(), QPoint(far, Loupe::kMargin));
    EXPECT_EQ(Loupe::Placement(view, {790, 590}).topLeft(), QPoint(Loupe::kMargin, Loupe::kMargin));
}

// The figures are drawn through the loupe's mapping: the image point under the pointer
// lands on the centre pixel.
TEST(Loupe, FiguresMeetTheCentreWhereThePointerIs) {
    const QImage picture = CoordinateImage(100, 100);
    const ViewMapping view{0, 0, 2.5, {0, 0}};
    // Chosen to fall between whole picture pixels: 101 / 2.5 = 40.4 and 77 / 2.5 = 30.8. A mapping
    // that dropped the fraction would miss the centre.
    const QPoint pointer(101, 77);
    QImage out(400, 300, QImage::Format_RGB32);
    out.fill(Qt::black);
    Loupe loupe;
    loupe.showAt(pointer);
    // Starts at a place the figures cannot report, so the test also fails if they are never
    // called.
    TDPoint drawnAt{-1, -1};
    QPainter painter(&out);
    // The figures draw on the lens itself, so the expected centre is (80, 80) without the box's
    // position in the view.
    loupe.paint(painter, picture, view, out.size(), [&](QPainter&, const ViewMapping& m) {
        const TPoint s = ViewFromImage(m, ImageFromView(view, TPoint{pointer.x(), pointer.y()}));
        drawnAt = {double(s.x), double(s.y)};
    });
    EXPECT_EQ(drawnAt, (TDPoint{Loupe::kRadius, Loupe::kRadius}));
}

TEST(Loupe, PaintsNothingWhileHiddenOrTurnedOff) {
    const QImage picture = CoordinateImage(100, 100);
    const ViewMapping view{0, 0, 1, {0, 0}};
    // Variant 0 clears the active flag and leaves the loupe enabled; variant 1 does the reverse.
    // Either alone must suffice.
    for (int variant = 0; variant < 2; ++variant) {
        QImage out(400, 300, QImage::Format_RGB32);
        out.fill(Qt::black);
        Loupe loupe;
        loupe.showAt({50, 50});
        if (variant == 0) loupe.hide();
        else loupe.setEnabled(false);
        // Tells an early return from a loupe that drew figures but left no visible mark.
        bool figuresAsked = false;
        {
            QPainter painter(&out);
            loupe.paint(painter, picture, view, out.size(), [&](QPainter&, const ViewMapping&) { figuresAsked = true; });
        }
        EXPECT_FALSE(loupe.shown());
        EXPECT_FALSE(figuresAsked);
        QImage black(out.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        EXPECT_EQ(out, black);
    }
}

}  // namespace
}  // namespace vmd
