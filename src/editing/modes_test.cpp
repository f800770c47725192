// The clicks of the operation modes, driven through the pointer's event entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editing/pointer_modes.h"
#include "editing/pointer_test_host.h"
#include "geometry/calibration.h"
#include "geometry/errors.h"
#include "geometry/measure.h"
#include "geometry/ufunc.h"

namespace vmd {
namespace {

using pointer_test::Scene;

// The sine of the angle at a between the lines to b and to c: zero when the three points
// are on one line.
double Bend(TDPoint a, TDPoint b, TDPoint c) {
    // Dividing the cross product by both lengths makes the result independent of how far away b
    // and c are, so one tolerance serves for near corners and distant vanishing points alike.
    // Neither b nor c may coincide with a, or the division is by zero.
    const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return cross / (Distance(a, b) * Distance(a, c));
}

// Looks at slots 1 to 4 only; slot 0 is unused and slot 5 repeats the first corner. The comparison
// is exact, and it ignores the slot because the calibration may renumber the corners.
bool HasCorner(const TBaseData& base, TDPoint p) {
    return std::any_of(base.BasePoint + 1, base.BasePoint + 5, [&](TDPoint c) { return c == p; });
}

// --- Mode 1 ------------------------------------------------------------------------------

TEST(MouseLeftClick, FourCornersFromAnyCornerInEitherDirectionGiveTheReference) {
    // Whatever the first corner and direction, the stored order must come out the same, beginning
    // at (100, 100).
    const TPoint corners[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    for (int start = 0; start < 4; ++start) {
        for (int dir : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "start " << start << " dir " << dir);
            Scene s;
            s.enter(1);
            // A step of 3 modulo 4 walks backwards: from start 0 the indices are 0, 3, 2, 1.
            for (int i = 0; i < 4; ++i) s.click(corners[(start + dir * i) % 4]);
            EXPECT_EQ(s.doc.base().BaseState, 1);
            EXPECT_EQ(s.doc.ModeCode, 0);
            EXPECT_EQ(s.doc.Changed, 1);
            const TDPoint expected[6] = {{}, {100, 100}, {300, 100}, {300, 200}, {100, 200}, {100, 100}};
            for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.doc.base().BasePoint[k], expected[k]) << k;
            EXPECT_TRUE(s.host.warnings.empty());
            EXPECT_EQ(s.host.focus, std::vector<SizeBox>{SizeBox::W}) << "W is typed next";
        }
    }
}

// Measures one distance twice, once through clicks and the document and once by calling the
// geometry functions directly, and expects the same length from both.
TEST(MouseLeftClick, ReferenceThenWAndHThenDistanceGivesTheValueOfTheGeometryCore) {
    Scene s;
    s.enter(1);
    for (TPoint p : {TPoint{120, 80}, TPoint{520, 130}, TPoint{500, 420}, TPoint{100, 460}}) s.click(p);
    s.doc.WidthText = "1000";
    s.doc.HeightText = "500";
    s.enter(10);
    s.click({150, 200});
    s.click({450, 380});
    ASSERT_EQ(s.doc.Plane.DistanceCount, 1);

    // The same measurement straight from the calibration and the mapping.
    TPlane plane;
    const TDPoint corners[5] = {{}, {120, 80}, {520, 130}, {500, 420}, {100, 460}};
    for (int k = 1; k <= 4; ++k) plane.Base.BasePoint[k] = corners[k];
    // Slot 5 closes the quadrilateral, as the click path does after a corner changes.
    plane.Base.BasePoint[5] = corners[1];
    plane.Base.BaseState = 1;
    // PlaceCorner passes the other plane's corners in this argument; with a single plane there are
    // none to pass.
    const TDPoint none[6] = {};
    ASSERT_TRUE(CalcuBasePoint(plane.Base, none));
    CalcuUnitPoint(plane);
    TDPoint r1, r2;
    PlaneFromImage(plane, "1000", "500", {150, 200}, r1);
    PlaneFromImage(plane, "1000", "500", {450, 380}, r2);

    TDistanceValue v;
    CalcuDistance(s.doc.measure(), 1, v);
    EXPECT_DOUBLE_EQ(v.Length, Distance(r1, r2));
    // Two zero lengths would also be equal, so this makes sure that something was really measured.
    EXPECT_GT(v.Length, 100);
    EXPECT_NE(s.host.resultLine, "");
}

// OperationStep counts the corners taken so far. A repeated point leaves it unchanged, so the next
// different click still becomes the corner that was due.
TEST(MouseLeftClick, SecondAndThirdCornerOnThePreviousPointAreIgnored) {
    Scene s;
    s.enter(1);
    s.click({100, 100});
    s.click({100, 100});
    EXPECT_EQ(s.doc.OperationStep, 1);
    s.click({300, 100});
    s.click({300, 100});
    EXPECT_EQ(s.doc.OperationStep, 2);
    s.click({300, 200});
    EXPECT_EQ(s.doc.OperationStep, 3);
    // The fourth corner is always taken, even on the third: here it makes the
    // quadrilateral unusable, which the user is told; the input starts again.
    s.click({300, 200});
    EXPECT_EQ(s.doc.base().BaseState, 0);
    ASSERT_EQ(s.host.warnings.size(), 1u);
    EXPECT_EQ(s.host.warnings[0], kUnusableReference);
    EXPECT_EQ(s.doc.ModeCode, 1);
    EXPECT_EQ(s.doc.OperationStep, 0);
}

TEST(MouseLeftClick, UnusableReferenceKeepsThePreviousOne) {
    Scene s;
    s.axisReference();
    s.doc.AddDistance({120, 150}, {280, 150}, false);
    // Cleared after the set-up, so that the 0 expected at the end shows that the refused reference
    // marked no change.
    s.doc.Changed = 0;
    // A copy, not a reference: it has to keep the old corners while the clicks work on the
    // document.
    const TPlane before = s.doc.Plane;
    s.enter(1);
    // A crossed order: top left, bottom right, top right, bottom left.
    for (TPoint p : {TPoint{100, 100}, TPoint{300, 200}, TPoint{300, 100}, TPoint{100, 200}}) s.click(p);
    EXPECT_EQ(s.host.warnings.size(), 1u);
    EXPECT_EQ(s.doc.Plane.DistanceCount, 1);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.doc.base().BasePoint[k], before.Base.BasePoint[k]);
    EXPECT_EQ(s.doc.Changed, 0);
    EXPECT_TRUE(s.host.focus.empty()) << "the corners are entered again";
}

TEST(MouseRightClick, TakesBackTheLastReferenceCorner) {
    Scene s;
    s.enter(1);
    s.click({100, 100});
    s.click({300, 100});
    // Where the right click lands plays no part. The band restarts from the stored corner that is
    // now the last one, here (100, 100), and with no corner left there is no band.
    s.rightClick({250, 150});
    EXPECT_EQ(s.doc.OperationStep, 1);
    EXPECT_EQ(s.input.band().TraceMode(), 3);
    EXPECT_EQ(s.input.band().TraceAnchor1(), (TDPoint{100, 100}));
    s.rightClick({250, 150});
    EXPECT_EQ(s.doc.OperationStep, 0);
    EXPECT_EQ(s.input.band().TraceMode(), 0);
}

// --- Modes 2 and 3 ------------------------------------------------------------------------

TEST(MouseLeftClick, SixPointsGiveTwoPlanesSharingTheCentreLine) {
    Scene s;
    s.doc.CurrentSetting = 4;
    s.doc.CurrentPlane = 1;
    s.enter(3);
    for (TPoint p : {TPoint{300, 100}, TPoint{300, 300}, TPoint{100, 120}, TPoint{100, 280}, TPoint{500, 120},
                     TPoint{500, 280}})
        s.click(p);
    EXPECT_EQ(s.doc.CurrentPlane, 1);
    EXPECT_EQ(s.doc.base().BaseState, 1);
    EXPECT_EQ(s.doc.OtherPlane.Base.BaseState, 1);
    // No cross line was clicked here; the two-plane reference sets it by itself.
    EXPECT_EQ(s.doc.Cross.CrossLineSet, 1);
    EXPECT_TRUE(HasCorner(s.doc.base(), {300, 100}));
    EXPECT_TRUE(HasCorner(s.doc.OtherPlane.Base, {300, 100}));
    EXPECT_EQ(s.doc.ModeCode, 0);
    EXPECT_GE(s.host.indicators, 1);
}

TEST(MouseLeftClick, UnusableSixPointsLeaveBothPlanesAsTheyWere) {
    Scene s;
    s.doc.CurrentSetting = 4;
    s.doc.CurrentPlane = 1;
    s.doc.WidthText = "1200";
    s.enter(3);
    // All six on one line: neither plane has a usable quadrilateral.
    for (int i = 0; i < 6; ++i) s.click({100 + 50 * i, 100 + 50 * i});
    EXPECT_EQ(s.host.warnings.size(), 1u);
    EXPECT_EQ(s.doc.CurrentPlane, 1);
    EXPECT_EQ(s.doc.base().BaseState, 0);
    // The typed width belongs to the earlier state and has to survive a refused reference as well.
    EXPECT_EQ(s.doc.WidthText, "1200");
    EXPECT_EQ(s.doc.ModeCode, 3);
}

// --- Mode 4 -------------------------------------------------------------------------------

TEST(MouseLeftClick, CornerClickedWithinTwentyPixelsMovesFreely) {
    Scene s;
    s.axisReference();
    s.enter(4);
    // About 5.4 pixels from corner 2 at (300, 100), so the corner itself is grabbed, and the band
    // ties the pointer to both neighbouring corners.
    s.click({305, 102});
    EXPECT_EQ(s.input.pick().AdjustVertex, 2);
    EXPECT_EQ(s.input.pick().SlideAdjust, 0);
    EXPECT_EQ(s.input.band().TraceMode(), 4);
    s.click({320, 90});
    EXPECT_TRUE(HasCorner(s.doc.base(), {320, 90}));
    EXPECT_FALSE(HasCorner(s.doc.base(), {300, 100}));
    // Placing a corner does not leave the mode, so the next one can be adjusted at once.
    EXPECT_EQ(s.doc.ModeCode, 4);
    EXPECT_EQ(s.doc.OperationStep, 0);
    EXPECT_EQ(s.doc.Changed, 1);
}

// A click out of reach of the corner selects sliding. The sign of AdjustVertex then tells which
// neighbour the moving side turns about: a positive value means the previous corner, here corner
// 1.
TEST(MouseLeftClick, CornerClickedOutAlongASideSlidesAlongTheOtherSide) {
    Scene s;
    s.axisReference();
    s.enter(4);
    s.click({360, 100});  // beyond corner 2 on the line of side 1-2
    EXPECT_EQ(s.input.pick().AdjustVertex, 2);
    EXPECT_EQ(s.input.pick().SlideAdjust, 1);
    EXPECT_EQ(s.input.band().TraceMode(), 5);
    EXPECT_EQ(s.input.band().TraceAnchor1(), (TDPoint{100, 100}));
    // The line from (100, 100) through (400, 120) rises 20 over 300. At x = 300 it has risen 20 *
    // 200 / 300, so corner 2 lands at about (300, 113.3333).
    s.click({400, 120});
    // Side 1-2 turns about corner 1 through the click; corner 2 stays on side 2-3 (x = 300).
    EXPECT_TRUE(HasCorner(s.doc.base(), {300, RoundTo4Decimals(100 + 20.0 * 200 / 300)}));
    EXPECT_TRUE(HasCorner(s.doc.base(), {100, 100}));
}

// PlaceCorner finds the partner corner by comparing the other plane's corners with the old
// position, so a shared corner follows only while both planes hold exactly the same point.
TEST(MouseLeftClick, LockedCornerMovesInBothPlanesUnlockedOnlyInTheCurrent) {
    for (bool lock : {true, false}) {
        SCOPED_TRACE(lock ? "locked" : "unlocked");
        Scene s;
        s.doc.CurrentSetting = 4;
        s.doc.CurrentPlane = 1;
        const TDPoint six[7] = {{}, {300, 100}, {300, 300}, {100, 120}, {100, 280}, {500, 120}, {500, 280}};
        ASSERT_TRUE(s.doc.SetTwoPlaneReference(six));
        s.host.lock = lock;
        s.enter(4);
        // About 2.8 pixels from the shared corner (300, 100), hence a free move.
        s.click({302, 98});
        s.click({310, 90});
        EXPECT_TRUE(HasCorner(s.doc.base(), {310, 90}));
        EXPECT_EQ(HasCorner(s.doc.OtherPlane.Base, {310, 90}), lock);
        // The old position must be gone from the other plane when locked, and still be there when
        // unlocked.
        EXPECT_EQ(HasCorner(s.doc.OtherPlane.Base, {300, 100}), !lock);
    }
}

// --- Modes 5-9 ----------------------------------------------------------------------------

TEST(MouseLeftClick, BaseLineAdjustPicksLineWBeforeANearerLineH) {
    Scene s;
    s.axisReference();
    TBaseData& base = s.doc.Plane.Base;
    base.BaseLineWSet = base.BaseLineHSet = 1;
    base.BaseLineW[1] = {150, 150};
    base.BaseLineW[2] = {250, 150};
    base.BaseLineH[1] = {160, 150};
    base.BaseLineH[2] = {160, 190};
    s.enter(7);
    s.click({158, 150});  // 8 px from W[1], 2 px from H[1]
    EXPECT_EQ(s.input.pick().LineAdjustEnd, 1);
    // The band hangs on the end that stays, W[2].
    EXPECT_EQ(s.input.band().TraceAnchor1(), (TDPoint{250, 150}));
    s.click({140, 150});
    EXPECT_EQ(s.doc.base().BaseLineW[1], (TDPoint{140, 150}));
    // Both lines exist, so moving one end works out the measurement base again.
    EXPECT_EQ(s.doc.base().BaseUnitSet, 1);
    EXPECT_EQ(s.host.focus.back(), SizeBox::W);
}

// The click hits the left-over W[1] exactly, but BaseLineWSet is still 0, so the search goes on to
// H[1], 2 pixels away. Ends of line H are reported as negative numbers.
TEST(MouseLeftClick, BaseLineAdjustNeverPicksALineThatIsNotSet) {
    Scene s;
    s.axisReference();
    TBaseData& base = s.doc.Plane.Base;
    base.BaseLineHSet = 1;
    base.BaseLineH[1] = {160, 150};
    base.BaseLineH[2] = {160, 190};
    base.BaseLineW[1] = {158, 150};  // stale ends of a line W that does not exist
    s.enter(7);
    s.click({158, 150});
    EXPECT_EQ(s.input.pick().LineAdjustEnd, -1);
}

// Line W supplies the horizontal extent and line H the vertical one. The base appears only when
// the second line is placed, and each line puts the focus on its own size box.
TEST(MouseLeftClick, BaseLinesWAndHGiveTheMeasurementBase) {
    Scene s;
    s.axisReference();
    s.enter(5);
    s.click({120, 150});
    s.click({220, 152});  // snapped onto the horizontal through the first end
    EXPECT_EQ(s.doc.base().BaseLineW[2].y, 150);
    EXPECT_EQ(s.doc.ModeCode, 0);
    EXPECT_EQ(s.host.focus.back(), SizeBox::W);
    s.enter(6);
    s.click({150, 110});
    s.click({148, 190});
    EXPECT_EQ(s.doc.base().BaseLineH[2].x, 150);
    EXPECT_EQ(s.doc.base().BaseUnitSet, 1);
    // The x values 120 and 220 come from line W, the y values 110 and 190 from line H.
    EXPECT_EQ(s.doc.base().BaseUnit[1], (TDPoint{120, 110}));
    EXPECT_EQ(s.doc.base().BaseUnit[2], (TDPoint{220, 190}));
    EXPECT_EQ(s.host.focus.back(), SizeBox::H);
}

// --- Mode 10 ------------------------------------------------------------------------------

TEST(MouseLeftClick, ContinuousChainOfThreeIsLinkedAndARightClickDropsThePendingLink) {
    Scene s;
    s.axisReference();
    s.host.continuous = true;
    s.enter(10);
    // Four clicks give three distances, because in continuous mode each end point also serves as
    // the start of the next distance.
    for (TPoint p : {TPoint{110, 110}, TPoint{200, 110}, TPoint{200, 180}, TPoint{280, 180}}) s.click(p);
    // Edits are assigned into this same object, so the reference goes on showing the current state
    // throughout the test.
    const TPlane& plane = s.doc.Plane;
    ASSERT_EQ(plane.DistanceCount, 3);
    EXPECT_EQ(plane.DistanceList[1].Prev, 0);
    EXPECT_EQ(plane.DistanceList[1].Next, 2);
    EXPECT_EQ(plane.DistanceList[2].Prev, 1);
    EXPECT_EQ(plane.DistanceList[2].Next, 3);
    EXPECT_EQ(plane.DistanceList[3].Prev, 2);
    EXPECT_EQ(plane.DistanceList[2].P1, plane.DistanceList[1].P2);
    EXPECT_EQ(plane.DistanceList[3].P1, plane.DistanceList[2].P2);
    // The chain is still open: the end of distance 3 is already held as the first point of a
    // fourth.
    EXPECT_EQ(s.doc.OperationStep, 1);

    s.rightClick({250, 150});
    EXPECT_EQ(plane.DistanceList[3].Next, 0);
    // Slot 0 is unused, so three distances need four slots; the slot prepared for a fourth is
    // gone.
    EXPECT_EQ(plane.DistanceList.size(), 4u);
    EXPECT_EQ(s.doc.OperationStep, 0);

    // A new chain starts unlinked.
    s.click({120, 190});
    s.click({160, 190});
    EXPECT_EQ(plane.DistanceList[4].Prev, 0);
}

TEST(setMode, LeavingContinuousDistancesDropsThePendingLinkOnBothPlanes) {
    Scene s;
    s.axisReference();
    s.host.continuous = true;
    s.enter(10);
    s.click({110, 110});
    s.click({200, 110});
    // Distance 2 does not exist yet. The link was prepared for the next click and would dangle if
    // the mode were simply left.
    ASSERT_EQ(s.doc.Plane.DistanceList[1].Next, 2);
    s.enter(0);
    EXPECT_EQ(s.doc.Plane.DistanceList[1].Next, 0);
    EXPECT_EQ(s.doc.Plane.DistanceList.size(), 2u);

    // A chain parked with the other plane (switched before the mode was reset).
    s.doc.CurrentSetting = 4;
    s.doc.CurrentPlane = 1;
    s.enter(10);
    s.click({110, 150});
    s.click({200, 150});
    // Swapping the planes without a mode change carries the open chain over to OtherPlane, which
    // therefore has four slots: the unused slot 0, distances 1 and 2, and the prepared one.
    s.doc.SwapBDS();
    ASSERT_EQ(s.doc.OtherPlane.DistanceList.size(), 4u);
    // Entering a mode has to clean up both planes, not just the current one.
    s.enter(10);
    EXPECT_EQ(s.doc.OtherPlane.DistanceList.size(), 3u);
    EXPECT_EQ(s.doc.OtherPlane.DistanceList[2].Next, 0);
}

// The refused click keeps the first point, so the third click measures from (110, 110). After a
// single distance the mode is entered afresh, which resets the step and sends command 10 to the
// host.
TEST(MouseLeftClick, SingleDistanceRestartsTheMode) {
    Scene s;
    s.axisReference();
    s.enter(10);
    s.click({110, 110});
    s.click({110, 110});  // zero length: not accepted
    EXPECT_EQ(s.doc.Plane.DistanceCount, 0);
    EXPECT_EQ(s.doc.OperationStep, 1);
    s.click({200, 110});
    EXPECT_EQ(s.doc.Plane.DistanceCount, 1);
    EXPECT_EQ(s.doc.SelDistanceNo, 1);
    EXPECT_EQ(s.doc.Plane.DistanceList[1].Next, 0);
    EXPECT_EQ(s.doc.OperationStep, 0);
    EXPECT_EQ(s.host.commands.back(), 10);
}

// --- Modes 11-14 ----------------------------------------------------------------------------

TEST(MouseLeftClick, DeletingKeepsTheSelectionOnTheSameDistance) {
    Scene s;
    s.axisReference();
    s.doc.AddDistance({110, 110}, {200, 110}, false);
    s.doc.AddDistance({110, 150}, {200, 150}, false);
    s.doc.AddDistance({110, 190}, {200, 190}, false);  // selected
    s.enter(11);
    s.click({150, 111});
    EXPECT_EQ(s.doc.Plane.DistanceCount, 2);
    EXPECT_EQ(s.doc.SelDistanceNo, 2);
    EXPECT_EQ(s.doc.Plane.DistanceList[2].P1, (TDPoint{110, 190}));
    EXPECT_EQ(s.doc.ModeCode, 11);
    s.click({150, 150});
    // With the last distance gone there is nothing left to delete, so the mode ends.
    s.click({150, 190});
    EXPECT_EQ(s.doc.Plane.DistanceCount, 0);
    EXPECT_EQ(s.doc.ModeCode, 0);
}

TEST(MouseLeftClick, AdjustingAChainedEndMovesThePartnerToo) {
    Scene s;
    s.axisReference();
    s.host.continuous = true;
    s.enter(10);
    for (TPoint p : {TPoint{110, 110}, TPoint{200, 110}, TPoint{200, 180}}) s.click(p);
    s.enter(12);
    // One pixel from the vertical distance 2, but about 2.2 from the end of distance 1. The
    // partner is then the distance whose Next names 2, which is distance 1.
    s.click({201, 112});  // the end shared by distances 1 and 2, nearest to distance 2
    EXPECT_EQ(s.doc.SelDistanceNo, 2);
    EXPECT_EQ(s.input.pick().AdjustEnd, 1);
    EXPECT_EQ(s.input.pick().AdjustPartner, 1);
    // With a partner the band runs from the pointer to the far ends of both distances.
    EXPECT_EQ(s.input.band().TraceMode(), 4);
    s.click({210, 120});
    EXPECT_EQ(s.doc.Plane.DistanceList[1].P2, (TDPoint{210, 120}));
    EXPECT_EQ(s.doc.Plane.DistanceList[2].P1, (TDPoint{210, 120}));
    EXPECT_EQ(s.doc.ModeCode, 12);
}

TEST(MouseLeftClick, CorrectionAppliesToTheWholeChain) {
    Scene s;
    s.axisReference();
    s.doc.Cross.CrossLineSet = 1;
    s.host.continuous = true;
    s.enter(10);
    for (TPoint p : {TPoint{110, 110}, TPoint{200, 110}, TPoint{200, 180}}) s.click(p);
    // Leaving the mode drops the prepared link. Otherwise the distance added next could be joined
    // to the chain and be corrected along with it.
    s.enter(0);
    s.doc.AddDistance({120, 190}, {180, 190}, false);  // not in the chain
    s.enter(13);
    s.click({200, 150});  // distance 2
    EXPECT_EQ(s.doc.OperationStep, 1);
    s.click({250, 160});
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(s.doc.Plane.DistanceList[i].CorrectionOn, 1) << i;
        EXPECT_EQ(s.doc.Plane.DistanceList[i].SidePoint, (TDPoint{250, 160})) << i;
    }
    EXPECT_EQ(s.doc.Plane.DistanceList[3].CorrectionOn, 0);
    s.enter(14);
    // Distance 1 is clicked and distance 2 is checked, which shows that the removal also covers
    // the whole chain.
    s.click({150, 110});
    EXPECT_EQ(s.doc.Plane.DistanceList[2].CorrectionOn, 0);
}

// --- Modes 15 and 16 ------------------------------------------------------------------------

TEST(MouseLeftClick, PolygonClosesAtTheFirstCornerWithThreeCornersNotWithTwo) {
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Scene s;
        s.axisReference();
        s.host.view.DispScale = scale;
        s.host.polygon = true;
        // Turns image coordinates into the view coordinates that click expects.
        auto view = [&](double x, double y) {
            return TPoint{static_cast<int32_t>(x * scale), static_cast<int32_t>(y * scale)};
        };
        s.enter(15);
        s.click(view(100, 100));
        s.click(view(200, 100));
        // Within 10 view pixels of the first corner with two corners: dropped.
        s.click(view(100 + 4 / scale, 100 + 3 / scale));
        EXPECT_EQ(s.doc.OperationStep, 2);
        EXPECT_EQ(s.doc.Plane.SpaceCount, 0);
        EXPECT_EQ(s.input.band().TraceMode(), 3);
        // The dropped click leaves the band on the second corner, so drawing goes on from there.
        EXPECT_EQ(s.input.band().TraceAnchor1(), (TDPoint{200, 100}));
        s.click(view(200, 200));
        s.click(view(100 + 4 / scale, 100 + 3 / scale));
        ASSERT_EQ(s.doc.Plane.SpaceCount, 1);
        const TSpace& area = s.doc.Plane.SpaceList[1];
        // Three corners plus the repeated first one. The closing click itself is not stored: the
        // last point equals (100, 100), not the place clicked.
        ASSERT_EQ(area.Count, 4);
        EXPECT_EQ(area.Points.back(), area.Points.front());
        EXPECT_EQ(area.Points.front(), (TDPoint{100, 100}));
        EXPECT_EQ(area.Add, 1);
        EXPECT_EQ(s.doc.ModeCode, 15);
        EXPECT_EQ(s.doc.OperationStep, 0);
    }
}

// With vanishing points the two free corners are not simply (a.x, b.y) and (b.x, a.y); they lie
// where the lines from the vanishing points through a and b meet.
TEST(MouseLeftClick, RectangleAreaFollowsThePerspective) {
    Scene s;
    s.perspectiveReference();
    s.enter(16);
    s.click({200, 200});
    EXPECT_EQ(s.input.band().TraceMode(), 7);
    s.click({400, 350});
    ASSERT_EQ(s.doc.Plane.SpaceCount, 1);
    const TSpace& area = s.doc.Plane.SpaceList[1];
    EXPECT_EQ(area.Add, 0);
    ASSERT_EQ(area.Count, 5);
    const TBaseData& base = s.doc.base();
    // The clicked diagonal is in slots 0 and 2, in the ring order of PerspectiveRectangle.
    const TDPoint a = area.Points[0], b = area.Points[2];
    // Corner 1 is on the horizontal through a and the vertical through b, corner 3 the other way.
    EXPECT_NEAR(Bend(base.VanishPoint1, a, area.Points[1]), 0, 1e-5);
    EXPECT_NEAR(Bend(base.VanishPoint2, b, area.Points[1]), 0, 1e-5);
    EXPECT_NEAR(Bend(base.VanishPoint1, b, area.Points[3]), 0, 1e-5);
    EXPECT_NEAR(Bend(base.VanishPoint2, a, area.Points[3]), 0, 1e-5);
    // (200, 350) is the upright corner used when the lines do not meet; getting it here would mean
    // that the perspective had not been applied.
    EXPECT_NE(area.Points[1], (TDPoint{200, 350}));
    EXPECT_EQ(area.Points[4], a);
}

TEST(MouseLeftClick, NewAreaAsksForItsNameWhenNamesAreOn) {
    Scene s;
    s.axisReference();
    s.host.nameFlag = true;
    s.host.nameAnswer = "東側の壁の塗装面積を測る範囲";  // 28 bytes in Shift-JIS
    s.enter(15);
    s.click({120, 120});
    s.click({180, 180});
    ASSERT_EQ(s.host.prompts.size(), 1u);
    EXPECT_EQ(s.host.prompts[0], "名称入力/名称");
    // Ten of the fourteen characters remain, which is 20 of the 28 Shift-JIS bytes.
    EXPECT_EQ(s.doc.Plane.SpaceList[1].Name, "東側の壁の塗装面積を");
}

// An exception from the name prompt passes out through the click. By then nothing may have been
// stored or dropped, so that the same closing click can be repeated.
TEST(MouseLeftClick, FailingNamePromptLeavesThePolygonOpen) {
    Scene s;
    s.axisReference();
    s.host.polygon = true;
    s.host.nameFlag = true;
    s.host.onPrompt = [] { throw GeometryError("test"); };
    s.enter(15);
    for (TPoint p : {TPoint{100, 100}, TPoint{200, 100}, TPoint{200, 200}}) s.click(p);
    EXPECT_THROW(s.click({102, 101}), GeometryError);
    EXPECT_EQ(s.doc.Plane.SpaceCount, 0);
    EXPECT_EQ(s.doc.OperationStep, 3);
    // The next try closes it.
    s.host.onPrompt = nullptr;
    s.host.nameAnswer = "A";
    s.click({102, 101});
    ASSERT_EQ(s.doc.Plane.SpaceCount, 1);
    EXPECT_EQ(s.doc.Plane.SpaceList[1].Count, 4);
    // The third corner has survived the failed attempt.
    EXPECT_EQ(s.doc.Plane.SpaceList[1].Points[2], (TDPoint{200, 200}));
}

// --- Modes 17-22 ----------------------------------------------------------------------------

TEST(MouseLeftClick, PolygonVertexZeroAlsoMovesTheClosingPoint) {
    Scene s;
    s.axisReference();
    s.doc.AddSpace({{110, 110}, {190, 110}, {150, 190}, {110, 110}}, true, "");
    s.host.polygon = true;
    s.enter(18);
    s.click({112, 111});
    EXPECT_EQ(s.input.pick().SelSpaceVertex, 0);
    EXPECT_EQ(s.input.band().TraceMode(), 4);
    s.click({105, 105});
    const TSpace& area = s.doc.Plane.SpaceList[1];
    EXPECT_EQ(area.Points.front(), (TDPoint{105, 105}));
    EXPECT_EQ(area.Points.back(), (TDPoint{105, 105}));
}

// The polygon switch is off, so mode 18 adjusts rectangles. The three-cornered area still gets
// selected, but no corner is picked up and no band starts.
TEST(MouseLeftClick, RectangleAdjustRefusesAPolygonArea) {
    Scene s;
    s.axisReference();
    s.doc.AddSpace({{110, 110}, {190, 110}, {150, 190}, {110, 110}}, true, "");
    s.enter(18);
    s.click({112, 111});
    EXPECT_EQ(s.doc.SelSpaceNo, 1);
    EXPECT_EQ(s.doc.OperationStep, 0);
    EXPECT_EQ(s.input.band().TraceMode(), 0);
}

TEST(MouseLeftClick, SlantDialogStoresClampedValuesOnOkOnly) {
    Scene s;
    s.axisReference();
    s.doc.AddSpace({{110, 110}, {190, 110}, {190, 190}, {110, 190}, {110, 110}}, true, "");
    s.doc.Plane.SpaceList[1].SlantV = 12.5;
    s.enter(19);
    s.host.slantVAnswer = "95";
    s.host.slantHAnswer = "-120";
    s.click({150, 150});
    EXPECT_EQ(s.host.slantShown.back(), "12.5,0");
    // 95 and -120 are outside the range and are stored as 89 and -89.
    EXPECT_EQ(s.doc.Plane.SpaceList[1].SlantV, 89);
    EXPECT_EQ(s.doc.Plane.SpaceList[1].SlantH, -89);
    s.doc.Changed = 0;
    s.host.slantOk = false;
    s.host.slantVAnswer = "30";
    s.click({150, 150});
    EXPECT_EQ(s.doc.Plane.SpaceList[1].SlantV, 89);
    // A cancelled dialog keeps the angles, yet the document still counts as changed.
    EXPECT_EQ(s.doc.Changed, 1);
    EXPECT_EQ(s.doc.ModeCode, 19);
}

TEST(MouseLeftClick, RenameCancelledKeepsTheOldNameButMarksTheChange) {
    Scene s;
    s.axisReference();
    s.doc.AddSpace({{110, 110}, {190, 110}, {190, 190}, {110, 190}, {110, 110}}, true, "壁");
    s.doc.Changed = 0;
    s.enter(22);
    s.click({150, 150});
    // The prompt offers the present name as its last part; the prompt for a new area has no such
    // part.
    EXPECT_EQ(s.host.prompts.back(), "名称入力/名称/壁");
    EXPECT_EQ(s.doc.Plane.SpaceList[1].Name, "壁");
    EXPECT_EQ(s.doc.Changed, 1);
    s.host.inputAnswer = "北側";
    s.click({150, 150});
    EXPECT_EQ(s.doc.Plane.SpaceList[1].Name, "北側");
}

// Unlike distances, areas do not move down one by one: the last takes the free slot. Area c goes
// from 3 to 1 and the selection goes with it, while b keeps number 2.
TEST(MouseLeftClick, DeletingAnAreaMovesTheLastIntoItsPlace) {
    Scene s;
    s.axisReference();
    s.doc.AddSpace({{110, 110}, {130, 110}, {130, 130}, {110, 130}, {110, 110}}, true, "a");
    s.doc.AddSpace({{140, 110}, {160, 110}, {160, 130}, {140, 130}, {140, 110}}, true, "b");
    s.doc.AddSpace({{170, 110}, {190, 110}, {190, 130}, {170, 130}, {170, 110}}, true, "c");  // selected
    s.enter(17);
    s.click({120, 120});
    ASSERT_EQ(s.doc.Plane.SpaceCount, 2);
    EXPECT_EQ(s.doc.Plane.SpaceList[1].Name, "c");
    EXPECT_EQ(s.doc.SelSpaceNo, 1);
    EXPECT_EQ(s.doc.ModeCode, 17);
}

// --- Modes 23-26 ----------------------------------------------------------------------------

TEST(MouseLeftClick, CrossLineImageRangeAndZoomAtAPoint) {
    Scene s;
    s.axisReference();
    s.enter(23);
    s.click({250, 90});
    EXPECT_EQ(s.doc.Cross.CrossLineSet, 1);
    EXPECT_EQ(s.doc.Cross.CrossLinePoint, (TDPoint{250, 90}));
    EXPECT_EQ(s.doc.ModeCode, 0);

    s.enter(24);
    s.click({10, 20});
    EXPECT_EQ(s.input.band().TraceMode(), 6);
    s.click({110, 70});
    ASSERT_EQ(s.host.ranges.size(), 1u);
    EXPECT_EQ(s.host.ranges[0].first, (TPoint{10, 20}));
    EXPECT_EQ(s.host.ranges[0].second, (TPoint{110, 70}));
    EXPECT_EQ(s.doc.ModeCode, 0);

    s.enter(25);
    s.click({40, 50});
    s.enter(26);
    s.click({40, 50});
    ASSERT_EQ(s.host.zooms.size(), 2u);
    EXPECT_EQ(s.host.zooms[0].name, "fncZoomUp");
    EXPECT_EQ(s.host.zooms[0].factor, 2);
    // The same flags value that MiscLeftClick passes for both zoom directions.
    EXPECT_EQ(s.host.zooms[0].flags, 3);
    EXPECT_EQ(s.host.zooms[1].name, "fncZoomDown");
    EXPECT_EQ(s.host.zooms[1].factor, 0.5);
    EXPECT_EQ(s.doc.ModeCode, 26);
}

}  // namespace
}  // namespace vmd
