#include "geometry/uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/calibration.h"
#include "geometry/test_scene.h"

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
    EXPECT_NEAR(u2.Distance(1).Length / d.Length, 2.0, 1e-9);
    EXPECT_NEAR(u2.Distance(1).DY / d.DY, 2.0, 1e-9);
    // Between the corners themselves the length is W whatever the clicks: no spread.
    EXPECT_LT(u.Distance(2).Length, 1e-6);
    EXPECT_LT(u.Distance(2).DX, 1e-6);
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
    const MeasureContext m{plane, cross, "1000", "1000"};
    const MeasureUncertainty u(m, kDefaultPointSigma);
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
}
