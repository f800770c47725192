/*
 * Checks lengths, areas, correction, projections and snapping against values worked out by hand.
 * Most tests use an axis-aligned plane, where a plain scale links picture and real points, so the
 * expected numbers can be read off the input; one test projects the corner of two walls through a
 * camera to get real perspective. A MeasureContext refers to the plane and cross line, so changes
 * made after it is built count in the next call.
 */
#include "geometry/measure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/calibration.h"
#include "geometry/test_scene.h"
#include "geometry/ufunc.h"

using namespace vmd;
using vmd::testing_support::Camera;
using vmd::testing_support::Vec3;

namespace {

// Axis-aligned reference: 200 x 100 pixels for W 1000 x H 500, so 1 px = 5 mm and the
// image point (200 + x/5, 150 - y/5) is the real point (x, y) up to the grid.
using testing_support::AxisPlane;

// Image point of real (x, y) mm, nudged a little inside the grid cell so flooring is exact.
TDPoint ImageOf(double x, double y) { return {200 + (x + 0.3) / 5, 150 - (y + 0.3) / 5}; }

using testing_support::AddDistance;

// Appends after the unused element 0, so the first area is SpaceList[1]. Count and SpaceCount have
// to be kept in step with the vectors by hand. The corrected points are placeholders of matching
// length.
void AddSpace(TPlane& p, std::vector<TDPoint> pts) {
    TSpace s;
    s.Count = static_cast<int32_t>(pts.size());
    s.Points = pts;
    s.CorrectedPoints.assign(pts.size(), TDPoint{});
    p.SpaceList.push_back(s);
    p.SpaceCount++;
}

}  // namespace

TEST(CalcuDistance, ChainTotalsAndAngles) {
    TPlane plane = AxisPlane();
    TCrossData cross;
    AddDistance(plane, ImageOf(-500, 0), ImageOf(500, 0), 0, 2);   // 1000
    AddDistance(plane, ImageOf(500, 0), ImageOf(500, -2000), 1, 3);  // 2000
    AddDistance(plane, ImageOf(500, -2000), ImageOf(0, -2000), 2, 0);  // 500
    AddDistance(plane, ImageOf(0, 0), ImageOf(100, 100));  // stand-alone
    MeasureContext m{plane, cross, "1000", "500"};
    TDistanceValue v;
    // Distance 2 has a neighbour on either side, so each total must hold one length and leave out
    // its own 2000.
    CalcuDistance(m, 2, v);
    EXPECT_NEAR(v.BeforeLength, 1000, 1);
    EXPECT_NEAR(v.Length, 2000, 1);
    EXPECT_NEAR(v.AfterLength, 500, 1);
    EXPECT_NEAR(v.Angle, -90, 0.1);
    EXPECT_NEAR(v.DX, 0, 1);
    EXPECT_NEAR(v.DY, 2000, 1);
    CalcuDistance(m, 3, v);
    EXPECT_NEAR(v.Angle, 180, 0.1);
    CalcuDistance(m, 4, v);
    EXPECT_EQ(v.BeforeLength, 0);
    EXPECT_EQ(v.AfterLength, 0);
    EXPECT_NEAR(v.Angle, 45, 0.5);

    TDistanceValue untouched;
    // 42 is a marker that must survive: 0 and 5 lie just outside the valid 1 to 4.
    untouched.Length = 42;
    CalcuDistance(m, 0, untouched);
    CalcuDistance(m, 5, untouched);
    EXPECT_EQ(untouched.Length, 42);
}

TEST(CalcuDistance, ALoopingChainFromADamagedFileEnds) {
    TPlane plane = AxisPlane();
    TCrossData cross;
    // Each distance names the other both ways. From 1 the walk adds 2 and then 1 itself, 100 +
    // 100, and stops after two steps, the number of distances.
    AddDistance(plane, ImageOf(0, 0), ImageOf(100, 0), 2, 2);
    AddDistance(plane, ImageOf(100, 0), ImageOf(200, 0), 1, 1);
    MeasureContext m{plane, cross, "1000", "500"};
    TDistanceValue v;
    CalcuDistance(m, 1, v);
    EXPECT_NEAR(v.AfterLength, 200, 2);
}

TEST(CalcuSpace, SlantStretchesAndClosedOutlineGivesArea) {
    TPlane plane = AxisPlane();
    TCrossData cross;
    AddSpace(plane, {ImageOf(0, 0), ImageOf(1000, 0), ImageOf(1000, 1000), ImageOf(0, 1000), ImageOf(0, 0)});
    // cos 60 = 0.5 doubles the widths: the 1000 x 1000 square measures 2000 x 1000, so 2 square
    // metres and a perimeter of 6000.
    plane.SpaceList[1].SlantH = 60;
    MeasureContext m{plane, cross, "1000", "500"};
    TSpaceValue v;
    CalcuSpace(m, 1, v);
    EXPECT_NEAR(v.Area, 2.0, 0.005);
    EXPECT_NEAR(v.Perimeter, 6000, 5);

    // An open outline has no area but still a perimeter.
    AddSpace(plane, {ImageOf(0, 0), ImageOf(1000, 0), ImageOf(1000, 1000)});
    CalcuSpace(m, 2, v);
    EXPECT_EQ(v.Area, 0);
    EXPECT_NEAR(v.Perimeter, 2000, 3);

    v.Area = 7;
    CalcuSpace(m, 0, v);
    EXPECT_EQ(v.Area, 0);
    EXPECT_EQ(v.Perimeter, 0);
}

TEST(CorrectionOn, FlagWithoutCrossLineMeasuresTheItemsOwnPoints) {
    TPlane plane = AxisPlane();
    TCrossData cross;
    cross.OtherBaseState = 1;
    cross.CrossLineSet = 0;
    AddDistance(plane, ImageOf(0, 0), ImageOf(1000, 0));
    plane.DistanceList[1].CorrectionOn = 1;
    // The stored corrected pair is 3000 long, so the measured length tells which pair was read.
    plane.DistanceList[1].CorrectedP1 = ImageOf(0, 0);
    plane.DistanceList[1].CorrectedP2 = ImageOf(3000, 0);
    MeasureContext m{plane, cross, "1000", "500"};
    TDistanceValue v;
    CalcuDistance(m, 1, v);
    EXPECT_NEAR(v.Length, 1000, 1);
    cross.CrossLineSet = 1;
    CalcuDistance(m, 1, v);
    EXPECT_NEAR(v.Length, 3000, 1);
}

// A corner of two walls seen by a camera: the reference wall z = 0 (x from 0 to 3000),
// the side wall x = 0 going towards the camera (z from 0 to 2000). A box face parallel to
// the reference wall stands 800 mm in front of it. Corrected points of the face measure
// like points of the reference wall.
TEST(CorrectionOn, CorrectionMovesAPointAtAnotherDepthOntoTheReferencePlane) {
    const Camera cam = Camera::LookAt({2600, 1300, 6500}, {1200, 1000, 0}, 900, 640, 400);
    TPlane plane;
    // Corners run top left, top right, bottom right, bottom left into elements 1 to 4; element 5
    // repeats the first to close the outline.
    const Vec3 ref[4] = {{500, 2000, 0}, {2500, 2000, 0}, {2500, 0, 0}, {500, 0, 0}};  // W 2000, H 2000
    for (int i = 0; i < 4; ++i) plane.Base.BasePoint[i + 1] = cam.Project(ref[i]);
    plane.Base.BasePoint[5] = plane.Base.BasePoint[1];
    plane.Base.BaseState = 1;
    TDPoint side[6] = {};
    const Vec3 sideRect[4] = {{0, 2000, 2000}, {0, 2000, 0}, {0, 0, 0}, {0, 0, 2000}};
    for (int i = 0; i < 4; ++i) side[i + 1] = cam.Project(sideRect[i]);
    side[5] = side[1];
    // Has to come before the correction: Corrected reads the vanishing points, which the test does
    // not set itself.
    ASSERT_TRUE(CalcuBasePoint(plane.Base, side));
    CalcuUnitPoint(plane);
    TCrossData cross;
    cross.OtherBaseState = 1;
    for (int i = 1; i <= 5; ++i) cross.OtherBasePoint[i] = side[i];
    cross.CrossLineSet = 1;
    // Any height on the edge between the walls would do, as the cross line runs from here to the
    // vertical vanishing point.
    cross.CrossLinePoint = cam.Project({0, 1500, 0});

    const double depth = 800;
    TDistance d;
    d.P1 = cam.Project({1000, 500, depth});
    d.P2 = cam.Project({2200, 500, depth});
    d.CorrectionOn = 1;
    // Tells how far the face stands out: z must equal the item's depth, while the height of 1200
    // has no effect.
    d.SidePoint = cam.Project({0, 1200, depth});
    plane.DistanceList.push_back(d);
    plane.DistanceCount = 1;
    // P1 at (1000, 500, 800) goes level to the side wall at (0, 500, 800), back along it to (0,
    // 500, 0), then along the reference wall to (1000, 500, 0). P2 ends at (2200, 500, 0), so the
    // length is 1200.
    CalcuDistanceCorrection(plane, cross);

    MeasureContext m{plane, cross, "2000", "2000"};
    TDistanceValue v;
    CalcuDistance(m, 1, v);
    EXPECT_NEAR(v.Length, 1200, 3);
    // Without the correction the nearer face looks longer.
    plane.DistanceList[1].CorrectionOn = 0;
    CalcuDistance(m, 1, v);
    // Seen from z = 6500, a face at z = 800 covers 6500 / 5700 = 1.14 times its length on the
    // wall, about 1368.
    EXPECT_GT(v.Length, 1300);

    // A side position on the item's own horizontal gives parallel construction lines:
    // the point keeps its place instead of becoming undefined.
    plane.DistanceList[1].CorrectionOn = 1;
    const TDPoint v1 = plane.Base.VanishPoint1, v2 = plane.Base.VanishPoint2;
    // Going from v2 in the direction from v1 to P1 makes the vertical through the side position
    // parallel to the item's horizontal. Corrected then returns the point itself, hence the exact
    // comparisons.
    plane.DistanceList[1].SidePoint = {v2.x + (d.P1.x - v1.x) / 10, v2.y + (d.P1.y - v1.y) / 10};
    CalcuDistanceCorrection(plane, cross);
    EXPECT_EQ(plane.DistanceList[1].CorrectedP1, d.P1);
    EXPECT_EQ(plane.DistanceList[1].CorrectedP2, d.P2);  // same horizontal, same case
}

TEST(SideProjection, SpansTheHeightsOfTheWholeChain) {
    TPlane plane = AxisPlane();
    AddDistance(plane, {120, 110}, {150, 130}, 0, 2);
    AddDistance(plane, {150, 130}, {160, 190}, 1, 0);
    for (int i = 1; i <= 2; ++i) plane.DistanceList[i].SidePoint = {400, 150};
    TDPoint nearP, farP;
    // Asking for the second distance must take in the first one too, which holds the height 110.
    DistanceSideProjection(plane, 2, nearP, farP);
    // The vertical through the side position is x = 400; heights run from 110 to 190.
    EXPECT_NEAR(nearP.x, 400, 1e-3);
    EXPECT_NEAR(farP.x, 400, 1e-3);
    // Which end is the near one depends on where VanishPoint2 lies, so the heights are sorted
    // first.
    EXPECT_NEAR(std::min(nearP.y, farP.y), 110, 1e-3);
    EXPECT_NEAR(std::max(nearP.y, farP.y), 190, 1e-3);
    DistanceSideProjection(plane, 9, nearP, farP);
    EXPECT_EQ(nearP, (TDPoint{0, 0}));
}

TEST(GetOrthPoint, SnapsOntoThePlanesHorizontalOrVertical) {
    TPlane plane = AxisPlane();
    TCrossData cross;
    MeasureContext m{plane, cross, "1000", "500"};
    TDPoint r;
    // The offsets are 100 and 10 pixels, or 500 and 50 mm, so the horizontal wins.
    GetOrthPoint(m, {150, 150}, {250, 160}, r);  // mainly horizontal
    EXPECT_NEAR(r.x, 250, 1e-3);
    EXPECT_NEAR(r.y, 150, 1e-3);
    GetOrthPoint(m, {150, 150}, {155, 190}, r);  // mainly vertical
    EXPECT_NEAR(r.x, 150, 1e-3);
    EXPECT_NEAR(r.y, 190, 1e-3);
    GetOrthXPoint(plane, {150, 150}, {250, 160}, r);
    EXPECT_NEAR(r.y, 150, 1e-3);
    EXPECT_EQ(r.x, 250);
    GetOrthYPoint(plane, {150, 150}, {155, 190}, r);
    EXPECT_NEAR(r.x, 150, 1e-3);
    EXPECT_EQ(r.y, 190);
    plane.Base.BaseState = 0;
    GetOrthPoint(m, {150, 150}, {250, 160}, r);
    EXPECT_EQ(r, (TDPoint{250, 160}));
}

TEST(askSlant, DepthRuleAndClamp) {
    EXPECT_EQ(SlantFromDepth("1", "1"), "45");
    EXPECT_EQ(SlantFromDepth("5", "0"), "");
    EXPECT_EQ(SlantFromDepth("0", "7"), "0");
    EXPECT_EQ(SlantFromDepth("1", "2"), "26.5651");
    EXPECT_EQ(ClampSlant(95), 89);
    EXPECT_EQ(ClampSlant(-120), -89);
    EXPECT_EQ(ClampSlant(30), 30);
}

TEST(CalcuAllDistances, EqualsTheItemByItemValues) {
    TPlane plane = AxisPlane();
    TCrossData cross;
    AddDistance(plane, ImageOf(-500, 0), ImageOf(500, 0), 0, 2);
    AddDistance(plane, ImageOf(500, 0), ImageOf(500, -2000), 1, 3);
    AddDistance(plane, ImageOf(500, -2000), ImageOf(0, -2000), 2, 0);
    AddDistance(plane, ImageOf(0, 0), ImageOf(123, 456));
    // Its first point equals the fourth's second, so the remembered mapping is reused between
    // unlinked distances.
    AddDistance(plane, ImageOf(123, 456), ImageOf(-700, 30));  // shares a point, not a chain
    AddSpace(plane, {ImageOf(0, 0), ImageOf(1000, 0), ImageOf(1000, 1000), ImageOf(0, 0)});
    AddSpace(plane, {ImageOf(0, 0), ImageOf(300, 0), ImageOf(300, 300)});
    MeasureContext m{plane, cross, "1000", "500"};
    std::vector<TDistanceValue> all;
    CalcuAllDistances(m, all);
    ASSERT_EQ(all.size(), 6u);
    for (int i = 1; i <= 5; ++i) {
        TDistanceValue v;
        CalcuDistance(m, i, v);
        // Exact equality holds only while both functions do the same operations in the same order;
        // a change to one has to be made in the other.
        EXPECT_EQ(all[i].Length, v.Length) << i;
        EXPECT_EQ(all[i].DX, v.DX) << i;
        EXPECT_EQ(all[i].DY, v.DY) << i;
        EXPECT_EQ(all[i].Angle, v.Angle) << i;
        EXPECT_EQ(all[i].BeforeLength, v.BeforeLength) << i;
        EXPECT_EQ(all[i].AfterLength, v.AfterLength) << i;
    }
    TSpaceValue closed, open;
    CalcuSpace(m, 1, closed);
    CalcuSpace(m, 2, open);
    EXPECT_NEAR(closed.Area, 0.5, 0.005);
    EXPECT_EQ(open.Area, 0);  // open outline
}

TEST(CalcuAllDistances, ADamagedLinkCycleEnds) {
    TPlane plane = AxisPlane();
    TCrossData cross;
    AddDistance(plane, ImageOf(0, 0), ImageOf(100, 0), 3, 2);  // 3 -> 2 -> 1 -> 3 ...
    AddDistance(plane, ImageOf(100, 0), ImageOf(200, 0), 1, 3);
    AddDistance(plane, ImageOf(200, 0), ImageOf(300, 0), 2, 0);
    MeasureContext m{plane, cross, "1000", "500"};
    std::vector<TDistanceValue> all;
    CalcuAllDistances(m, all);
    // Walking back from 3 adds 2, 1 and then 3 itself, about 100 each, until the limit of three
    // steps. The total of 300 exceeds its own 100, and the extra 3 below allows for grid rounding.
    EXPECT_GT(all[3].BeforeLength, all[3].Length);
    EXPECT_LE(all[3].BeforeLength, 3 * 100 + 3);
}
