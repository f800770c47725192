#include "geometry/uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/calibration.h"
#include "geometry/test_scene.h"
#include "geometry/ufunc.h"

using namespace vmd;
using vmd::testing_support::AxisPlane;
using vmd::testing_support::Camera;

namespace {

// The same wall and camera as the validation scenes, reference 1000 x 1000 mm.
TPlane WallPlane() {
    const Camera cam = Camera::LookAt({2600, 1300, 6500}, {1200, 1000, 0}, 900, 640, 400);
    TPlane plane;
    plane.Base.BasePoint[1] = cam.Project({500, 1000, 0});
    plane.Base.BasePoint[2] = cam.Project({1500, 1000, 0});
    plane.Base.BasePoint[3] = cam.Project({1500, 0, 0});
    plane.Base.BasePoint[4] = cam.Project({500, 0, 0});
    plane.Base.BasePoint[5] = plane.Base.BasePoint[1];
    plane.Base.BaseState = 1;
    const TDPoint none[6] = {};
    CalcuBasePoint(plane.Base, none);
    CalcuUnitPoint(plane);
    return plane;
}

TDPoint WallImage(double x, double y) {
    return Camera::LookAt({2600, 1300, 6500}, {1200, 1000, 0}, 900, 640, 400).Project({x, y, 0});
}

using testing_support::AddDistance;

void AddSpace(TPlane& p, std::vector<TDPoint> pts, int group = 0, uint8_t add = 1) {
    pts.push_back(pts.front());
    TSpace s;
    s.Group = group;
    s.Add = add;
    s.Count = static_cast<int32_t>(pts.size());
    s.Points = pts;
    s.CorrectedPoints.assign(pts.size(), TDPoint{});
    p.SpaceList.push_back(s);
    p.SpaceCount++;
}

// The list's half-widths are worked out alone; they must be the full spreads' own.
void ExpectListHalfWidthsAreTheFullOnes(const MeasureUncertainty& u, const TPlane& plane) {
    for (int i = 1; i <= plane.DistanceCount; ++i) EXPECT_EQ(u.DistanceHalfWidth(i), u.Distance(i).Length) << i;
    for (int i = 1; i <= plane.SpaceCount; ++i) EXPECT_EQ(u.SpaceHalfWidth(i), u.Space(i).Area) << i;
}

}  // namespace

TEST(MeasureUncertainty, ADistanceOnTheReferenceSideIsOfTheOrderOfSigmaTimesTheScale) {
    TPlane plane = AxisPlane();
    TCrossData cross;
    AddDistance(plane, {100.3, 100.2}, {299.6, 100.2});  // along the top side, clicked on its own
    AddDistance(plane, {100, 100}, {300, 100});          // snapped onto the two corners: exactly W
    const MeasureContext m{plane, cross, "1000", "500"};
    const MeasureUncertainty u(m, 0.5), u2(m, 1.0);
    ASSERT_TRUE(u.Valid());
    const double scale = 5 * 0.5;  // mm per pixel times sigma
    const DistanceSpread d = u.Distance(1);
    EXPECT_GT(d.Length, kCoverageFactor95 * scale);
    EXPECT_LT(d.Length, kCoverageFactor95 * 3 * scale);
    EXPECT_FALSE(d.FarFromReference);
    // Twice the clicks' spread, up to the grid: these values are whole steps from the truth.
    const double step = 0.9765625;
    EXPECT_NEAR(u2.Distance(1).Length, 2 * d.Length, 1.5 * step);
    EXPECT_NEAR(u2.Distance(1).DY, 2 * d.DY, 1.5 * step);
    // Between the corners themselves the length is W whatever the clicks, but the corners
    // lie on grid lines and come out on either side of them: W or W less or more a step.
    EXPECT_DOUBLE_EQ(u.Distance(2).Length, 1.5 * step);
    EXPECT_DOUBLE_EQ(u.Distance(2).DX, 1.5 * step);
}

// With exact clicks only the grid is left: each coordinate floored to its step s.
TEST(MeasureUncertainty, TheGridAloneGivesAtLeastOneStep) {
    const double s = 0.9765625;  // W 1000 and H 500 on AxisPlane, 5 mm a pixel
    struct Row {
        const char* what;
        TDPoint a, b;
        double steps;  // the expected half-width in steps
    };
    const Row rows[] = {
        // Two floorings, s²/6, 1.96 sd = 0.8 s: whole steps, so 1.5 s.
        {"along x, off the grid lines", {120.11, 150.07}, {250.13, 150.07}, 1.5},
        {"along y, off the grid lines", {140.07, 110.11}, {140.07, 190.13}, 1.5},
        // Any value: 0.8 s, raised to one step.
        {"diagonal, off the grid lines", {120.11, 110.07}, {250.13, 190.13}, 1.0},
        // Corners on grid lines: either neighbouring value, s²/4 each, 1.96 sd = 1.386 s.
        {"corner to corner along x", {100, 100}, {300, 100}, 1.5},
        {"corner to corner, diagonal", {100, 100}, {300, 200}, kCoverageFactor95 * std::sqrt(0.5)},
    };
    for (const Row& row : rows) {
        TPlane plane = AxisPlane();
        TCrossData cross;
        AddDistance(plane, row.a, row.b);
        const MeasureContext m{plane, cross, "1000", "500"};
        const MeasureUncertainty u(m, 0);
        EXPECT_NEAR(u.Distance(1).Length / s, row.steps, 1e-6) << row.what;
        EXPECT_GE(u.Distance(1).Length, s) << row.what;
    }
}

// A rectangle of the rectangle mode is two clicks: its other corners follow them, so its
// area moves with the clicks more than four independent corners would let it (by √2 when
// the clicks alone count). The Monte Carlo test checks the size; here, what is taken as built.
TEST(MeasureUncertainty, ARectangleOfTwoClicksSpreadsAsTwoClicks) {
    TPlane plane = AxisPlane();
    TCrossData cross;
    const TDPoint a{130.31, 120.27}, b{270.13, 180.41};
    // Built as the mode builds them: on the plane's horizontal through one clicked corner
    // and the vertical through the other.
    TDPoint c1, c3;
    Inters(plane.Base.VanishPoint1, a, plane.Base.VanishPoint2, b, c1);
    Inters(plane.Base.VanishPoint1, b, plane.Base.VanishPoint2, a, c3);
    auto kept = [](TDPoint p) { return TDPoint{RoundTo4Decimals(p.x), RoundTo4Decimals(p.y)}; };
    AddSpace(plane, {a, c1, b, c3});
    AddSpace(plane, {kept(a), kept(c1), kept(b), kept(c3)});            // as a work file keeps it
    AddSpace(plane, {a, {c1.x + 0.01, c1.y}, b, {c3.x, c3.y + 0.01}});  // four corners clicked
    const MeasureContext m{plane, cross, "1000", "500"};
    const MeasureUncertainty u(m, 2.0);  // the clicks far above the grid
    const double built = u.Space(1).Area, four = u.Space(3).Area;
    EXPECT_NEAR(u.Space(2).Area, built, 1e-4);  // within the area's rounding
    EXPECT_GT(built, 1.25 * four);
    EXPECT_LT(built, 1.5 * four);
    ExpectListHalfWidthsAreTheFullOnes(u, plane);
}

TEST(MeasureUncertainty, GrowsFarFromTheReference) {
    TPlane plane = WallPlane();
    TCrossData cross;
    AddDistance(plane, WallImage(600, 500), WallImage(1400, 500));
    AddDistance(plane, WallImage(-3400, 500), WallImage(-2600, 500));  // 4 sizes to the left
    const MeasureContext m{plane, cross, "1000", "1000"};
    const MeasureUncertainty u(m, kDefaultPointSigma);
    const DistanceSpread nearD = u.Distance(1), farD = u.Distance(2);
    EXPECT_FALSE(nearD.FarFromReference);
    EXPECT_TRUE(farD.FarFromReference);
    EXPECT_GT(farD.Length, 4 * nearD.Length);
}

TEST(MeasureUncertainty, SharedClicksAreOneClick) {
    TPlane plane = WallPlane();
    TCrossData cross;
    // A straight chain A-B-C: its total is |AC| whatever B is along the line.
    const TDPoint a = WallImage(600, 300), b = WallImage(1000, 300), c = WallImage(1400, 300);
    AddDistance(plane, a, b, 0, 2);
    AddDistance(plane, b, c, 1, 0);
    AddDistance(plane, a, c);
    // An area added and the same outline subtracted: the total is 0 whatever the clicks.
    const std::vector<TDPoint> outline = {WallImage(600, 200), WallImage(1400, 200), WallImage(1400, 800)};
    AddSpace(plane, outline, 1, 1);
    AddSpace(plane, outline, 1, 0);
    AddSpace(plane, {WallImage(700, 200), WallImage(1300, 200), WallImage(1300, 700)}, 2, 1);
    AddSpace(plane, {WallImage(700, 200), WallImage(1300, 200), WallImage(1300, 700)}, 4, 1);
    plane.SpaceList.back().SlantV = 30;
    plane.SpaceList.back().SlantH = 12.5;
    const MeasureContext m{plane, cross, "1000", "1000"};
    const MeasureUncertainty u(m, kDefaultPointSigma);
    ExpectListHalfWidthsAreTheFullOnes(u, plane);
    EXPECT_NEAR(u.ChainTotal(1), u.Distance(3).Length, 1e-6 * u.Distance(3).Length);
    EXPECT_NEAR(u.ChainTotal(2), u.ChainTotal(1), 1e-9);
    EXPECT_NEAR(u.ChainTotal(3), u.Distance(3).Length, 1e-12);
    EXPECT_GT(u.Space(1).Area, 0);
    EXPECT_LT(u.AreaTotal(1), 1e-12);
    EXPECT_NEAR(u.AreaTotal(2), u.Space(3).Area, 1e-15);
    EXPECT_EQ(u.AreaTotal(3), 0);
}

TEST(MeasureUncertainty, NothingWithoutAUsableCalibration) {
    struct Row {
        bool reference;
        const char* w;
        const char* h;
    };
    for (const Row& row : {Row{false, "1000", "500"}, Row{true, "0", "500"}, Row{true, "1000", ""}}) {
        TPlane plane = AxisPlane();
        if (!row.reference) plane.Base.BaseState = 0;
        TCrossData cross;
        AddDistance(plane, {120, 120}, {250, 170});
        AddSpace(plane, {{120, 120}, {250, 120}, {250, 170}});
        const MeasureContext m{plane, cross, row.w, row.h};
        const MeasureUncertainty u(m, kDefaultPointSigma);
        EXPECT_FALSE(u.Valid());
        EXPECT_EQ(u.Distance(1).Length, 0);
        EXPECT_EQ(u.Space(1).Area, 0);
    }
}

TEST(MeasureUncertainty, OpenOutlinesAndPointsBeyondTheHorizon) {
    TPlane plane = WallPlane();
    TCrossData cross;
    TSpace open;
    open.Points = {WallImage(600, 200), WallImage(1400, 200), WallImage(1400, 800)};
    open.Count = 3;
    open.CorrectedPoints.assign(3, TDPoint{});
    plane.SpaceList.push_back(open);
    plane.SpaceCount = 1;
    // Beyond the horizon of the wall, far left of the picture: the camera looks at the
    // wall obliquely from the right, so its horizontals meet about 4000 pixels to the left.
    AddDistance(plane, WallImage(1000, 500), {-10000, 400});
    const MeasureContext m{plane, cross, "1000", "1000"};
    const MeasureUncertainty u(m, kDefaultPointSigma);
    EXPECT_EQ(u.Space(1).Area, 0);
    EXPECT_GT(u.Space(1).Perimeter, 0);
    EXPECT_TRUE(std::isinf(u.Distance(1).Length));
    EXPECT_TRUE(u.Distance(1).FarFromReference);
    EXPECT_EQ(u.Distance(0).Length, 0);
    EXPECT_EQ(u.Distance(2).Length, 0);
    ExpectListHalfWidthsAreTheFullOnes(u, plane);
    EXPECT_EQ(u.DistanceHalfWidth(0), 0);
    EXPECT_EQ(u.SpaceHalfWidth(2), 0);
}
