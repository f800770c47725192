/*
 * Checks the plane map, the extent, the frame size and the world file against figures that can be
 * worked out by hand. The first two tests use an axis-parallel reference rectangle, so the
 * expected points follow from one scale and one offset. The other two need no plane and pass
 * rectangles and frames in directly.
 */
#include "geometry/rectify_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/test_scene.h"

namespace vmd {
namespace {

using testing_support::AddDistance;
using testing_support::AxisPlane;

// Applies the nine coefficients row by row and divides by the third row, which also cancels the
// scale left free by PictureFromPlane.
TDPoint Apply(const std::array<double, 9>& h, TDPoint p) {
    const double w = h[6] * p.x + h[7] * p.y + h[8];
    return {(h[0] * p.x + h[1] * p.y + h[2]) / w, (h[3] * p.x + h[4] * p.y + h[5]) / w};
}

// Reference 200 x 100 pixels at (100, 100) for W 1000 and H 500: 5 mm a pixel, the
// plane's origin at picture point (200, 150), y up.
TEST(RectifyFrame, PlaneToPictureMapAndTheNativeScale) {
    const TPlane plane = AxisPlane();
    const TCrossData cross;
    const MeasureContext m{plane, cross, "1000", "500"};
    const auto h = PictureFromPlane(m);
    ASSERT_TRUE(h);
    // The last point lies outside the reference rectangle: 1000 mm left and 750 mm up are 200 and
    // 150 pixels, which leads from (200, 150) to the picture's corner.
    const struct {
        TDPoint plane, picture;
    } cases[] = {{{0, 0}, {200, 150}}, {{500, 250}, {300, 100}}, {{-500, -250}, {100, 200}}, {{-1000, 750}, {0, 0}}};
    for (const auto& c : cases) {
        const TDPoint p = Apply(*h, c.plane);
        EXPECT_NEAR(p.x, c.picture.x, 1e-9);
        EXPECT_NEAR(p.y, c.picture.y, 1e-9);
    }
    EXPECT_DOUBLE_EQ(NativeMmPerPixel(m), 5);

    // A default plane has BaseState 0, so there is no map and the native scale is 0.
    TPlane none;
    EXPECT_FALSE(PictureFromPlane(MeasureContext{none, cross, "1000", "500"}));
    EXPECT_EQ(NativeMmPerPixel(MeasureContext{none, cross, "1000", "500"}), 0);
}

TEST(RectifyFrame, ExtentOfTheReferenceAndTheItemsWithAMargin) {
    TPlane plane = AxisPlane();
    AddDistance(plane, {200, 150}, {450, 150});  // (0, 0) to (1250, 0)
    const TCrossData cross;
    // The distance sets the right edge, 1250 + 100; the other three come from the reference, which
    // spans -500 to 500 by -250 to 250.
    const PlaneRect r = MeasuredExtent(MeasureContext{plane, cross, "1000", "500"}, 100);
    EXPECT_NEAR(r.left, -600, 1);
    EXPECT_NEAR(r.right, 1350, 1);
    EXPECT_NEAR(r.bottom, -350, 1);
    EXPECT_NEAR(r.top, 350, 1);
}

// The last two accepted cases sit exactly on the limits, 30000 pixels a side and 100 million in
// all, so both limits are inclusive.
TEST(RectifyFrame, SizeFromTheScaleAndItsLimits) {
    const struct {
        PlaneRect rect;
        double s;
        int32_t width, height;
    } fits[] = {
        {{-10, -5, 10, 5}, 1, 20, 10},
        {{-10, -5, 10, 5}, 3, 7, 4},  // a part of a pixel is a pixel
        {{0, 0, 30000, 1}, 1, 30000, 1},
        {{0, 0, 10000, 10000}, 1, 10000, 10000},
    };
    for (const auto& c : fits) {
        const auto f = FrameOf(c.rect, c.s);
        ASSERT_TRUE(f) << c.rect.right;
        EXPECT_EQ(f->width, c.width);
        EXPECT_EQ(f->height, c.height);
        EXPECT_EQ(f->left, c.rect.left);
        EXPECT_EQ(f->top, c.rect.top);
    }
    // Each text names the check that must refuse. 1e300 / 1e-300 overflows to infinity and counts
    // as a bad range, not as too large a picture; the last rectangle has its top below its bottom.
    const struct {
        PlaneRect rect;
        double s;
        const char* says;
    } refused[] = {
        {{0, 0, 30001, 1}, 1, "大きすぎます (30001 × 1 画素)"},
        {{0, 0, 10001, 10000}, 1, "大きすぎます"},
        {{0, 0, 1e300, 1e300}, 1e-300, "範囲の幅と高さ"},
        {{0, 0, 10, 10}, 0, "縮尺"},
        {{0, 0, 10, 10}, NAN, "縮尺"},
        {{0, 0, 10, -10}, 1, "範囲の幅と高さ"},
    };
    for (const auto& c : refused) {
        std::string why;
        EXPECT_FALSE(FrameOf(c.rect, c.s, &why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

// Pixel size, no rotation, and the centre of the top left pixel: x = -800 + 1, y = 800 - 1.
TEST(RectifyFrame, WorldFilePlacesTheTopLeftPixelCentre) {
    EXPECT_EQ(WorldFileText(RectifyFrame{2, -800, 800, 800, 800}), "2\r\n0\r\n0\r\n-2\r\n-799\r\n799\r\n");
    // The half pixel is 0.125, giving 10.5 + 0.125 and -3 - 0.125; binary holds these values
    // exactly, so the texts can be compared whole.
    EXPECT_EQ(WorldFileText(RectifyFrame{0.25, 10.5, -3, 1, 1}), "0.25\r\n0\r\n0\r\n-0.25\r\n10.625\r\n-3.125\r\n");
}

}  // namespace
}  // namespace vmd
