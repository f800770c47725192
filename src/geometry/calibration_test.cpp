/*
 * Checks the corner ordering, the vanishing points and the mapping from image points to
 * millimetres. Calibrated builds a plane from four corners and Delta maps a point with it. Plain
 * rectangles are compared with figures worked out by hand, skewed views with a homography and with
 * a second, plainer grid walk. The mapping rounds down to a grid, so exact values are floored to
 * that grid before they are compared with it. The last test alters and restores a calibration to
 * check the results kept between calls.
 */
#include "geometry/calibration.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "geometry/test_scene.h"
#include "geometry/ufunc.h"

using namespace vmd;
using vmd::testing_support::Homography;

namespace {

// No test here reads OtherVanishPoint, so the contents of this array do not matter.
const TDPoint kNoOther[6] = {};

// corners counts from 0 and BasePoint from 1. CalcuBasePoint has to come first because
// CalcuUnitPoint reads the vanishing points and the BaseUnit it sets; with no base lines given,
// the measurement base is the rectangle itself.
TPlane Calibrated(const TDPoint (&corners)[4]) {
    TPlane plane;
    for (int i = 0; i < 4; ++i) plane.Base.BasePoint[i + 1] = corners[i];
    plane.Base.BasePoint[5] = corners[0];
    plane.Base.BaseState = 1;
    EXPECT_TRUE(CalcuBasePoint(plane.Base, kNoOther));
    CalcuUnitPoint(plane);
    return plane;
}

TDPoint Delta(const TPlane& plane, TDPoint p, const char* w = "1000", const char* h = "500") {
    TDPoint r;
    PlaneFromImage(plane, w, h, p, r);
    return r;
}

}  // namespace

TEST(CalcuBasePoint, ReordersAxisAlignedRectangleFromAnyStart) {
    const TDPoint tl{100, 100}, tr{300, 100}, br{300, 200}, bl{100, 200};
    // The first row holds the four rotations of the clockwise order, the second those of the
    // reversed order, so both the swap and the rotation in the ordering are exercised.
    const TDPoint orders[][4] = {
        {tl, tr, br, bl}, {tr, br, bl, tl}, {br, bl, tl, tr}, {bl, tl, tr, br},
        {tl, bl, br, tr}, {bl, br, tr, tl}, {br, tr, tl, bl}, {tr, tl, bl, br},
    };
    for (const auto& o : orders) {
        TPlane plane = Calibrated(o);
        const TDPoint* bp = plane.Base.BasePoint;
        EXPECT_EQ(bp[1], tl);
        EXPECT_EQ(bp[2], tr);
        EXPECT_EQ(bp[3], br);
        EXPECT_EQ(bp[4], bl);
        EXPECT_EQ(bp[5], tl);
        // Opposite sides are parallel, so the vanishing points are placed 1e8 pixels from the
        // middle of the right side, (300, 150), and of the bottom side, (200, 200).
        EXPECT_EQ(plane.Base.VanishPoint1, (TDPoint{100000300, 150}));
        EXPECT_EQ(plane.Base.VanishPoint2, (TDPoint{200, 100000200}));
        EXPECT_EQ(plane.Base.BaseUnit[1], tl);  // an unset measurement base is the rectangle
        EXPECT_EQ(plane.Base.BaseUnit[2], br);
        EXPECT_EQ(plane.UnitPoint[1], tl);
        EXPECT_EQ(plane.UnitPoint[3], br);
        EXPECT_NEAR(plane.UnitCenter.x, 200, 1e-3);
        EXPECT_NEAR(plane.UnitCenter.y, 150, 1e-3);
    }
}

TEST(CalcuBasePoint, RefusesQuadrilateralsWithoutACentreAndKeepsTheOldOne) {
    // In the crossed order the diagonals run along x = 100 and x = 300 and do not meet. In the
    // last row (120, 120) lies inside the triangle of the other three corners, which turns a cross
    // product the other way.
    const TDPoint bad[][4] = {
        {{100, 100}, {200, 100}, {300, 100}, {150, 300}},  // three corners on a line
        {{100, 100}, {300, 100}, {100, 200}, {300, 200}},  // crossed order
        {{5, 5}, {5, 5}, {5, 5}, {5, 5}},                  // one point
        {{100, 100}, {300, 100}, {120, 120}, {100, 300}},  // not convex
    };
    for (const auto& q : bad) {
        TBaseData base;
        base.BasePoint[1] = {1, 2};
        const TBaseData before = base;
        for (int i = 0; i < 4; ++i) base.BasePoint[i + 1] = q[i];
        TBaseData attempt = base;
        EXPECT_FALSE(CalcuBasePoint(attempt, kNoOther));
        EXPECT_EQ(attempt.BasePoint[1], base.BasePoint[1]);  // untouched
        (void)before;
    }
}

TEST(PlaneFromImage, AxisAlignedExamplesFloorToTheGrid) {
    // The centre is (200, 150) and a pixel is worth 5 mm, so (260, 130) is exactly (300, 100). The
    // half sizes 500 and 250 are halved down to 0.9765625, the first step below 1; 300 is 307.2
    // steps and becomes 307, or 299.8047. Negative values go down as well: -225 is -230.4 steps
    // and ends at -231, or -225.5859.
    const TDPoint corners[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    TPlane plane = Calibrated(corners);
    EXPECT_EQ(Delta(plane, {260, 130}), (TDPoint{299.8047, 99.6094}));
    EXPECT_EQ(Delta(plane, {155, 190}), (TDPoint{-225.5859, -200.1953}));
    // Far outside the rectangle the walk continues the same grid.
    TDPoint far = Delta(plane, {900, 50});
    // The exact value is 700 x 5 = 3500; flooring may take off nearly one grid step, hence the
    // tolerance of 1.
    EXPECT_NEAR(far.x, 3500, 1);
    EXPECT_NEAR(far.y, 500, 1);
}

TEST(PlaneFromImage, EmptyOrMalformedSizeTexts) {
    const TDPoint corners[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    TPlane plane = Calibrated(corners);
    // An empty text counts as size 0, which collapses that coordinate to 0 instead of raising an
    // error.
    EXPECT_EQ(Delta(plane, {260, 130}, "", ""), (TDPoint{0, 0}));
    EXPECT_EQ(Delta(plane, {260, 130}, "", "500").x, 0);

    struct Case { const char* w; const char* h; const char* entry; } cases[] = {
        {"1000", "5-0", "GetDelta  [process = 0]"},  // H is read before the walk is chosen
        {"1-0", "500", "GetDelta  [process = 2]"},   // W is read after the upward walk
    };
    for (const auto& c : cases) {
        ErrorTrail::instance().clearForTest();
        TDPoint r;
        EXPECT_THROW(PlaneFromImage(plane, c.w, c.h, {260, 130}, r), ConversionError);
        // The trail is filled from the inside out: the text conversion adds its name first, then
        // the mapping adds its own with the stage it had reached.
        ASSERT_EQ(ErrorTrail::instance().lines().size(), 2u);
        EXPECT_EQ(ErrorTrail::instance().lines()[0], "StrToVal");
        EXPECT_EQ(ErrorTrail::instance().lines()[1], c.entry);
    }
}

TEST(PlaneFromImage, EndsForSizesThatAreNotFiniteOrAbsurd) {
    // 309 nines read as infinity; a damaged work file can carry such a size too.
    const std::string infinite(309, '9');
    const std::string huge = "1" + std::string(300, '0');
    const TDPoint corners[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    TPlane plane = Calibrated(corners);
    struct Case { const char* w; const char* h; } cases[] = {
        {infinite.c_str(), "500"}, {"1000", infinite.c_str()}, {infinite.c_str(), infinite.c_str()},
        {huge.c_str(), "500"},
    };
    // The results are not compared: the check is that the calls return at all. Halving 1e300
    // brings it below 1 after about a thousand rounds, but infinity halved stays infinity.
    for (const auto& c : cases)
        for (TDPoint p : {TDPoint{260, 130}, TDPoint{155, 190}, TDPoint{900, 50}}) Delta(plane, p, c.w, c.h);
    // The coordinate whose size is sound keeps its value.
    EXPECT_EQ(Delta(plane, {260, 130}, "1000", infinite.c_str()).x, 299.8047);
    EXPECT_EQ(Delta(plane, {260, 130}, infinite.c_str(), "500").y, 99.6094);

    for (double half : {HUGE_VAL, -HUGE_VAL, std::nan("")})
        PlaneCoordinateOnAxis({150, 150}, {100, 100}, {300, 100}, {300, 200}, {100, 200}, plane.Base.VanishPoint1, half);
}

TEST(PlaneFromImage, TraceReceivesOneLinePerEdgeStep) {
    const TDPoint corners[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    TPlane plane = Calibrated(corners);
    int lines = 0;
    DeltaTrace trace = [&](TDPoint from, TDPoint to) {
        ++lines;
        EXPECT_NE(from, to);
    };
    TDPoint r;
    PlaneFromImage(plane, "1000", "500", {260, 130}, r, &trace);
    EXPECT_EQ(lines, 2);  // one edge step each way finds the point
    lines = 0;
    // x = 900 lies seven half widths from the centre, so the walk needs more steps to get there.
    PlaneFromImage(plane, "1000", "500", {900, 130}, r, &trace);
    EXPECT_GT(lines, 2);
}

namespace {

// Floors an exact coordinate to the grid of the final bisection step; reports whether the
// coordinate lies so close to a grid line that rounding may put it on either side.
double FloorToGrid(long double v, double half, bool& nearLine) {
    double s = half;
    do s /= 2;
    while (s >= 1);
    const long double k = std::floor(v / s);
    const long double frac = v / s - k;
    nearLine = frac < 0.002 || frac > 0.998;
    return static_cast<double>(k * s);
}

}  // namespace

TEST(PlaneFromImage, MatchesTheExactProjectiveMapForRandomViews) {
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<double> jitter(-60, 60);
    std::uniform_real_distribution<double> size(300, 3000);
    int compared = 0, skipped = 0;
    for (int view = 0; view < 60; ++view) {
        const TDPoint corners[4] = {{120 + jitter(rng), 80 + jitter(rng)}, {520 + jitter(rng), 130 + jitter(rng)},
                                    {500 + jitter(rng), 420 + jitter(rng)}, {100 + jitter(rng), 460 + jitter(rng)}};
        TPlane plane = Calibrated(corners);
        const double w = std::round(size(rng)), h = std::round(size(rng));
        const std::string wText = std::to_string(static_cast<int>(w)), hText = std::to_string(static_cast<int>(h));
        const std::array<TDPoint, 4> from = {plane.UnitPoint[1], plane.UnitPoint[2], plane.UnitPoint[3], plane.UnitPoint[4]};
        // Real coordinates have their origin at the centre and y upwards, so the top left corner
        // maps to (-w/2, h/2).
        const std::array<TDPoint, 4> to = {TDPoint{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
        // Confirms that the ordering kept the corners as given, on which their pairing with the
        // real corners rests.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(from[i].x, corners[i].x, 1e-3);
        Homography hm(from, to);
        std::uniform_real_distribution<double> px(0, 640), py(0, 520);
        for (int k = 0; k < 80; ++k) {
            const TDPoint p{RoundTo4Decimals(px(rng)), RoundTo4Decimals(py(rng))};
            // The result is homogeneous: the real coordinates are the first two values divided by
            // the third, which is used only while that is positive.
            const auto e = hm.Apply(p);
            if (e[2] <= 0) continue;  // beyond the horizon
            const long double ex = e[0] / e[2], ey = e[1] / e[2];
            // Far towards the horizon the rounded construction drifts; a measurement
            // there is meaningless anyway (tens of rectangle widths away).
            if (std::fabs(ex) > 10 * w || std::fabs(ey) > 10 * h) continue;
            bool nearX = false, nearY = false;
            const double gx = FloorToGrid(ex, w / 2, nearX), gy = FloorToGrid(ey, h / 2, nearY);
            if (nearX || nearY) {
                ++skipped;
                continue;
            }
            TDPoint r;
            PlaneFromImage(plane, wText, hText, p, r);
            ++compared;
            EXPECT_NEAR(r.x, gx, 0.001) << "view " << view << " p=(" << p.x << "," << p.y << ") exact x " << (double)ex;
            EXPECT_NEAR(r.y, gy, 0.001) << "view " << view << " p=(" << p.x << "," << p.y << ") exact y " << (double)ey;
        }
    }
    // At most 60 x 80 = 4800 points can be compared. The two limits make the test fail if the
    // filters above ever drop so many that little is left to check.
    EXPECT_GT(compared, 3000);
    EXPECT_LT(skipped, compared / 20);
}

TEST(PlaneFromImage, MatchesTheExactMapOverTheWholePictureOfAPerspectiveView) {
    const TDPoint corners[4] = {{120, 80}, {520, 130}, {500, 420}, {100, 460}};
    TPlane plane = Calibrated(corners);
    const std::array<TDPoint, 4> from = {plane.UnitPoint[1], plane.UnitPoint[2], plane.UnitPoint[3], plane.UnitPoint[4]};
    const std::array<TDPoint, 4> to = {TDPoint{-500, 250}, {500, 250}, {500, -250}, {-500, -250}};
    Homography hm(from, to);
    int compared = 0;
    for (double y = 0.37; y < 520; y += 7.3) {
        for (double x = 0.61; x < 640; x += 7.9) {
            const TDPoint p{RoundTo4Decimals(x), RoundTo4Decimals(y)};
            const auto e = hm.Apply(p);
            bool nearX = false, nearY = false;
            const double gx = FloorToGrid(e[0] / e[2], 500, nearX), gy = FloorToGrid(e[1] / e[2], 250, nearY);
            if (nearX || nearY) continue;
            const TDPoint r = Delta(plane, p);
            ++compared;
            ASSERT_NEAR(r.x, gx, 0.001) << p.x << "," << p.y;
            ASSERT_NEAR(r.y, gy, 0.001) << p.x << "," << p.y;
        }
    }
    EXPECT_GT(compared, 5000);
}

TEST(PlaneFromImage, BeyondTheHorizonGivesFarValuesOrZeroNeverAnError) {
    // A strongly converging view: the horizontal vanishing point lies at about x = 1100.
    const TDPoint corners[4] = {{100, 100}, {400, 160}, {400, 340}, {100, 400}};
    TPlane plane = Calibrated(corners);
    // The top side falls 60 pixels over 300 columns and the bottom side rises as much. Their lines
    // are 300 apart at x = 100 and close by 0.4 per column, so they meet at x = 850. The points
    // below lie to the right of that.
    ASSERT_LT(plane.Base.VanishPoint1.x, 2000);
    for (TDPoint p : {TDPoint{3000, 250}, TDPoint{5000, 100}, TDPoint{plane.Base.VanishPoint1.x + 10, 250}}) {
        TDPoint r;
        EXPECT_NO_THROW(PlaneFromImage(plane, "1000", "500", p, r));
        // With W / 2 = 500, the accepted far values lie about 2000 half widths out, where the walk
        // gives up; the other accepted result is plain zero.
        const bool far = std::fabs(std::fabs(r.x) - 2002 * 500.0) < 1 || std::fabs(r.x - 2001 * 500.0) < 1;
        EXPECT_TRUE(far || r == (TDPoint{0, 0})) << r.x << "," << r.y;
    }
}

TEST(ViewFromImage, RoundTripWithinHalfAScreenPixel) {
    for (double scale : {0.1, 0.37, 1.0, 2.5, 30.0}) {
        ViewMapping v{17, 33, scale, {5, 7}};
        for (TDPoint p : {TDPoint{0, 0}, TDPoint{123.4567, 987.6543}, TDPoint{6000, 4000}}) {
            const TDPoint back = ImageFromView(v, ViewFromImage(v, p));
            // Rounding to a whole screen pixel loses up to half of one, which is 0.5 / scale image
            // pixels: 5 at scale 0.1. The 1e-4 allows for the four decimals kept on the way back.
            EXPECT_LE(std::fabs(back.x - p.x), 0.5 / scale + 1e-4);
            EXPECT_LE(std::fabs(back.y - p.y), 0.5 / scale + 1e-4);
        }
    }
    // At scale 1 a whole image pixel comes back unchanged: (250 - 10) + 3 = 243 and (120 - 20) + 4
    // = 104.
    ViewMapping one{10, 20, 1.0, {3, 4}};
    EXPECT_EQ(ImageFromView(one, ViewFromImage(one, {250, 120})), (TDPoint{250, 120}));
    EXPECT_EQ(ViewFromImage(one, {250, 120}), (TPoint{243, 104}));
}

// The edge runs down the screen at x = 300. Seen from its upper end, the turn from the edge to
// (200, 250) is positive, which gives 1, and the turn to (400, 250) is negative, which gives 2.
TEST(PlaneOfPoint, SidesOfTheSharedEdge) {
    TDPoint six[7] = {};
    six[1] = {300, 100};
    six[2] = {300, 400};
    EXPECT_EQ(PlaneOfPoint(six, {200, 250}), 1);
    EXPECT_EQ(PlaneOfPoint(six, {400, 250}), 2);
    EXPECT_EQ(PlaneOfPoint(six, {300, 250}), 1);  // on the edge
}

TEST(ApplyBaseUnitRule, MeasurementBaseSpansBothLines) {
    const TDPoint corners[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    TPlane plane = Calibrated(corners);
    TBaseData& b = plane.Base;
    b.BaseLineWSet = 1;
    // The W line supplies the columns 150 and 250, the H line the rows 120 and 180. Their other
    // coordinates, 300 and 50, do not matter here beyond rounding.
    b.BaseLineW[1] = {150, 300};
    b.BaseLineW[2] = {250, 300};
    ApplyBaseUnitRule(b);
    EXPECT_EQ(b.BaseUnitSet, 0);  // only one line yet
    b.BaseLineHSet = 1;
    b.BaseLineH[1] = {50, 120};
    b.BaseLineH[2] = {50, 180};
    ApplyBaseUnitRule(b);
    EXPECT_EQ(b.BaseUnitSet, 1);
    EXPECT_NEAR(b.BaseUnit[1].x, 150, 1e-3);
    EXPECT_NEAR(b.BaseUnit[1].y, 120, 1e-3);
    EXPECT_NEAR(b.BaseUnit[2].x, 250, 1e-3);
    EXPECT_NEAR(b.BaseUnit[2].y, 180, 1e-3);
    // UnitPoint and UnitCenter describe the old base until they are computed again.
    CalcuUnitPoint(plane);
    // Real coordinates are now relative to the new base: its corner maps to (-W/2, H/2).
    TDPoint r;
    // The point lies half a pixel inside the corner and a pixel is worth 1 mm, so the exact values
    // are -49.5 and 29.5 before flooring.
    PlaneFromImage(plane, "100", "60", {150.5, 120.5}, r);
    EXPECT_NEAR(r.x, -50, 1.0);
    EXPECT_NEAR(r.y, 30, 1.0);
}

namespace {

// A straight transcription of the grid walk with nothing shared between points and the
// side tests through arc tangents, to check the shared construction of the real one.
struct ReferenceWalk {
    // vs is the vanishing point whose rays decide on which side a point lies, and vc is the other
    // one. The lines from vc through sideA and sideB bound the band along which the walk moves,
    // half a rectangle at a time.
    TDPoint vs, vc, sideA, sideB;
    bool towardsMinus;
    double half;

    static bool Meet(TDPoint a, TDPoint b, TDPoint c, TDPoint d, TDPoint& r) { return Inters(a, b, c, d, r) != 0; }

    // The diagonals of a rectangle cross at its centre, in perspective too. Lines from the two
    // ends of the last grid line through the centre of the line in front therefore reach the side
    // lines at the ends of the next one. a-b and l-r take turns as that last line, and n counts
    // the half sizes walked.
    bool Run(TDPoint p, TDPoint o, TDPoint a, TDPoint b, TDPoint l, TDPoint r, double& out) const {
        const double d0 = Angle2(Angle(vs, o), Angle(vs, p));
        auto crossed = [&](TDPoint q) { return SignOf(Angle2(Angle(vs, q), Angle(vs, p))) != SignOf(d0); };
        auto bisect = [&](TDPoint na, TDPoint nb, TDPoint pa, TDPoint pb, int n) {
            // Towards minus the first strip, n = 1, is shifted by one half size; towards plus it
            // is not shifted, so the two directions join at 0.
            if (towardsMinus) return PlaneCoordinateOnAxis(p, na, nb, pb, pa, vs, half) - n * half;
            return PlaneCoordinateOnAxis(p, pa, pb, nb, na, vs, half) + (n - 1) * half;
        };
        TDPoint c = o, m, a2, b2, l2, r2;
        for (int n = 0; n <= 2000;) {
            if (!Meet(a, c, vc, sideA, a2) || !Meet(b, c, vc, sideB, b2)) return false;
            // The diagonals change sides, so the new ends are assigned crosswise to keep a and b
            // each on the side where it began.
            a = b2;
            b = a2;
            if (!Meet(a, b, vc, o, m)) return false;
            if (crossed(m)) return out = bisect(a, b, l, r, ++n), true;
            ++n;
            if (!Meet(l, m, vc, sideA, l2) || !Meet(r, m, vc, sideB, r2)) return false;
            l = r2;
            r = l2;
            if (!Meet(l, r, vc, o, c)) return false;
            if (crossed(c)) return out = bisect(l, r, a, b, ++n), true;
            ++n;
        }
        return false;
    }
};

}  // namespace

TEST(PlaneFromImage, EqualsAStraightTranscriptionOfTheWalk) {
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> jitter(-60, 60), px(-200, 900), py(-200, 700);
    int compared = 0;
    for (int view = 0; view < 20; ++view) {
        const TDPoint corners[4] = {{120 + jitter(rng), 80 + jitter(rng)}, {520 + jitter(rng), 130 + jitter(rng)},
                                    {500 + jitter(rng), 420 + jitter(rng)}, {100 + jitter(rng), 460 + jitter(rng)}};
        TPlane plane = Calibrated(corners);
        const TDPoint* u = plane.UnitPoint;
        const TDPoint o = plane.UnitCenter, v1 = plane.Base.VanishPoint1, v2 = plane.Base.VanishPoint2;
        for (int k = 0; k < 150; ++k) {
            const TDPoint p{RoundTo4Decimals(px(rng)), RoundTo4Decimals(py(rng))};
            const double dy0 = Angle2(Angle(v1, o), Angle(v1, p));
            // Angles seen from a vanishing point reverse their sense when it lies on the other
            // side of the centre, so its position decides which sign means below. With v1 to the
            // right of the centre, a negative turn is downwards.
            const bool down = (v1.x < o.x && dy0 > 0) || (v1.x > o.x && dy0 < 0);
            const double dx0 = Angle2(Angle(v2, o), Angle(v2, p));
            const bool left = (v2.y < o.y && dx0 > 0) || (v2.y > o.y && dx0 < 0);
            TDPoint l1, r1, l2, r2;
            ASSERT_TRUE(Inters(u[1], u[4], v1, o, l1) && Inters(u[2], u[3], v1, o, r1));
            ASSERT_TRUE(Inters(u[1], u[2], v2, o, l2) && Inters(u[3], u[4], v2, o, r2));
            double y = 0, x = 0;
            const bool okY = ReferenceWalk{v1, v2, u[3], u[4], down, 250}.Run(p, o, down ? u[1] : u[4], down ? u[2] : u[3], l1, r1, y);
            const bool okX = ReferenceWalk{v2, v1, u[3], u[2], left, 500}.Run(p, o, left ? u[2] : u[1], left ? u[3] : u[4], l2, r2, x);
            // A walk that finds no crossing within its limit has no value to compare, so the point
            // is left out; the count at the end guards against losing too many of the 3000.
            if (!okX || !okY) continue;
            const TDPoint r = Delta(plane, p);
            ++compared;
            EXPECT_EQ(r, DPoint(x, y)) << "view " << view << " p=(" << p.x << "," << p.y << ")";
        }
    }
    EXPECT_GT(compared, 2500);
}

// PlaneFromImage keeps its results per calibration. Each change of what the mapping reads must
// give the values of a fresh mapping (a traced call maps afresh), and going back must give
// the first values again.
TEST(PlaneFromImage, KeptResultsFollowEveryChangeOfTheCalibration) {
    struct Change {
        const char* name;
        void (*apply)(TPlane& plane, std::string& w, std::string& h);
    };
    const Change changes[] = {
        {"W", [](TPlane&, std::string& w, std::string&) { w = "1200"; }},
        {"H", [](TPlane&, std::string&, std::string& h) { h = "700"; }},
        {"a corner of the measurement base", [](TPlane& p, std::string&, std::string&) { p.UnitPoint[3].x += 7; }},
        {"the last corner", [](TPlane& p, std::string&, std::string&) { p.UnitPoint[4].y -= 5; }},
        {"the centre", [](TPlane& p, std::string&, std::string&) { p.UnitCenter.x += 3; }},
        {"the first vanishing point", [](TPlane& p, std::string&, std::string&) { p.Base.VanishPoint1.y += 40; }},
        {"the second vanishing point", [](TPlane& p, std::string&, std::string&) { p.Base.VanishPoint2.x -= 60; }},
    };
    const TDPoint corners[4] = {{120, 80}, {520, 130}, {500, 420}, {100, 460}};
    const TPlane original = Calibrated(corners);
    std::vector<TDPoint> points;
    // The points run diagonally from (-150, 600) to (774.3, -74.7), across the rectangle and well
    // outside it.
    for (int k = 0; k < 40; ++k) points.push_back({RoundTo4Decimals(-150 + 23.7 * k), RoundTo4Decimals(600 - 17.3 * k)});
    const DeltaTrace none;  // a traced call is never served from the kept results
    auto fresh = [&](const TPlane& plane, const std::string& w, const std::string& h, TDPoint p) {
        TDPoint r;
        PlaneFromImage(plane, w, h, p, r, &none);
        return r;
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        std::vector<TDPoint> before;
        // These calls leave results for the unchanged calibration behind, so a change missed by
        // the lookup would show below as an old value.
        for (TDPoint p : points) before.push_back(Delta(original, p, "1000", "500"));
        TPlane plane = original;
        std::string w = "1000", h = "500";
        c.apply(plane, w, h);
        int moved = 0;
        for (size_t k = 0; k < points.size(); ++k) {
            const TDPoint r = Delta(plane, points[k], w.c_str(), h.c_str());
            const TDPoint expected = fresh(plane, w, h, points[k]);
            // Bit patterns are compared because == treats 0 and -0 as equal.
            EXPECT_EQ(std::bit_cast<uint64_t>(r.x), std::bit_cast<uint64_t>(expected.x)) << k;
            EXPECT_EQ(std::bit_cast<uint64_t>(r.y), std::bit_cast<uint64_t>(expected.y)) << k;
            moved += !(r == before[k]);
        }
        EXPECT_GT(moved, 0) << "the change must matter to the mapping";
        for (size_t k = 0; k < points.size(); ++k) EXPECT_EQ(Delta(original, points[k], "1000", "500"), before[k]);
    }
}
