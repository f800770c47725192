/*
 * Draws small documents into images and judges the overlays by their pixels: the colour at a
 * point, the runs of a colour along a row, the count in a strip, or a label compared with a render
 * without text. A test usually builds a document, sets ModeCode, OperationStep and InputPoints
 * directly to imitate a command in progress, and renders it with a chosen OverlayState. Many tests
 * render twice with one thing changed, so a difference can come from nothing else. The last test
 * looks at the error trail instead, after a render that has to fail.
 */
#include "view/overlay/draw_base.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "view/overlay/overlay_labels.h"
#include "view/overlay/overlay_test_scene.h"

namespace vmd {
namespace {

using namespace overlay_test;

// 1500 mm along the image row 160 (real y -50 mm, clear of the grid lines).
Document OneDistance() {
    Document doc = AxisDocument();
    doc.AddDistance({110, 160}, {410, 160}, false);
    return doc;
}

// Switches off the values and the area names together, which leaves the figures alone as the
// background for judging a label. The state is taken by value, so the caller's own copy keeps its
// text.
OverlayState WithoutText(OverlayState s) {
    s.Views.Text = false;
    s.Views.SpaceName = false;
    return s;
}

TEST(DrawBase, DistanceInDistanceColourWithValueBeyondSecondEnd) {
    const Document doc = OneDistance();
    const OverlayState state = DefaultState();
    const QImage img = Render(doc, state);
    // The range stops four pixels short of either end to keep clear of the end marks. Columns 114
    // to 406 are 406 - 114 + 1 = 293 pixels, so a single run of 293 means an unbroken line.
    const Runs line = RowRuns(img, 160, 114, 406, kGreen);
    EXPECT_EQ(line.on, std::vector<int>{293});
    // Angle 0: the box lies right of B and above the line.
    const QString text = QStringLiteral("1,500");
    // The box starts at the column of B and is raised by its own height, so that its lower edge
    // meets row 160.
    const QPoint topLeft(410, 160 - LabelBox(text, {}).height());
    EXPECT_TRUE(LabelDrawn(img, Render(doc, WithoutText(state)), text, topLeft, kGreen, {{410, 160}}));
    const QRect box = LabelBox(text, topLeft);
    EXPECT_GT(box.width() * box.height() - CountColor(img, box, kPaper), 20);  // ink in the box
}

TEST(DrawBase, LabelFollowsTheLineDirection) {
    // Drawn from right to left and downwards: the label hangs left of and below B.
    Document doc = AxisDocument();
    doc.AddDistance({410, 160}, {110, 170}, false);
    const OverlayState state = DefaultState();
    const QImage img = Render(doc, state);
    // The slanted line has no round length to write down as a literal, so the expected text is
    // computed from the document with the same measuring and formatting functions.
    TDistanceValue v;
    CalcuDistance(doc.measure(), 1, v);
    const QString text = DistanceLabel(v.Length, state.Formats);
    const QRect box = LabelBox(text, {});
    // Here the box ends at the column of B instead of starting there: its left edge is 110 less
    // the label's width, and its top is B's row, 170.
    EXPECT_TRUE(LabelDrawn(img, Render(doc, WithoutText(state)), text, QPoint(110 - box.width(), 170), kGreen,
                           {{110, 170}}));
}

TEST(DrawBase, OtherGroupsAreNeitherDrawnNorLabelled) {
    Document doc = OneDistance();
    // Copied before the items of group 3 are added. Once the group is set back to 0, both
    // documents must give identical images, which covers lines, marks and labels in one
    // comparison.
    const Document groupZeroOnly = doc;
    doc.CurrentGroup = 3;
    doc.AddDistance({120, 195}, {280, 185}, false);
    const std::vector<TDPoint> square = {{320, 220}, {420, 220}, {420, 300}, {320, 300}, {320, 220}};
    doc.AddSpace(square, true, "倉庫");
    doc.CurrentGroup = 0;
    const OverlayState state = DefaultState();
    EXPECT_EQ(Render(doc, state), Render(groupZeroOnly, state));

    // The reverse check changes nothing but the current group: the area appears, probed on its
    // lower side at row 300, and the distance on row 160 goes.
    doc.CurrentGroup = 3;
    const QImage group3 = Render(doc, state);
    EXPECT_EQ(QColor(group3.pixel(370, 300)), state.Colors.SpaceAdd);
    EXPECT_EQ(RowRuns(group3, 160, 114, 406, kGreen).on.size(), 0u);
}

// One pen style to be recognised from the pixel runs of the line. The command goes into ModeCode
// and corrected into CorrectionOn; the last two fields are what the row has to show.
struct StyleCase {
    const char* name;
    uint8_t command;
    bool corrected;
    bool gaps;        // the line is broken
    bool dots;        // some pieces are a single pixel long
};

TEST(DrawBase, DistancePenStyleFollowsModeAndCorrection) {
    const StyleCase cases[] = {
        {"plain", 0, false, false, false},
        {"corrected across the planes: dashed", 0, true, true, false},
        {"deleting: dash-dot", 11, false, true, true},
        {"deleting a corrected one: still dash-dot", 11, true, true, true},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = OneDistance();
        // The neighbour plane and the cross line are set in the uncorrected cases too, so the
        // cases differ only in CorrectionOn and the mode.
        doc.Cross.OtherBaseState = 1;
        doc.Cross.CrossLineSet = 1;
        doc.Cross.CrossLinePoint = {40, 300};
        doc.Plane.DistanceList[1].CorrectionOn = c.corrected ? 1 : 0;
        doc.ModeCode = c.command;
        doc.SelDistanceNo = 0;  // not widened
        const QImage img = Render(doc, WithoutText(DefaultState()));
        const Runs r = RowRuns(img, 160, 120, 400, kGreen);
        ASSERT_FALSE(r.on.empty());
        EXPECT_EQ(r.off.size() > 1, c.gaps);
        if (c.gaps) {
            // The first and last runs may be cut off by the limits 120 and 400. They are left out
            // here, because the remainder of a cut dash could pass for a dot.
            const int shortest = *std::min_element(r.on.begin() + 1, r.on.end() - 1);
            const int longest = *std::max_element(r.on.begin(), r.on.end());
            EXPECT_EQ(shortest == 1, c.dots) << testing::PrintToString(r.on);
            // A piece of at least three pixels has to be there as well, so a line made of dots
            // alone would not pass as dashed or dash-dot.
            EXPECT_GE(longest, 3);
        }
    }
}

TEST(DrawBase, ChainShowsEachLengthAndTheTotalOnTheLastMember) {
    Document doc = AxisDocument();
    doc.AddDistance({110, 160}, {310, 160}, true);  // 1000 mm
    doc.AddDistance({310, 160}, {710, 160}, true);  // 2000 mm
    doc.AddDistance({710, 160}, {810, 160}, true);  // 500 mm
    // Continuous input leaves the last distance linked to an element prepared for the next point.
    // Dropping that link makes the third distance the end of its chain, which is where the total
    // is shown.
    doc.DropPendingLink();
    const OverlayState state = DefaultState();
    const QImage img = Render(doc, state);
    const QImage plain = Render(doc, WithoutText(state));
    const int h = LabelBox(QStringLiteral("0"), {}).height();
    const std::vector<QPoint> ends = {{310, 160}, {710, 160}, {810, 160}};
    EXPECT_TRUE(LabelDrawn(img, plain, QStringLiteral("1,000"), QPoint(310, 160 - h), kGreen, ends));
    EXPECT_TRUE(LabelDrawn(img, plain, QStringLiteral("2,000"), QPoint(710, 160 - h), kGreen, ends));
    // The last member shows its own length and then the sum of the chain: 1000 + 2000 + 500 =
    // 3500. The two before it must show their own lengths without a sum.
    EXPECT_TRUE(LabelDrawn(img, plain, QStringLiteral("500(3,500)"), QPoint(810, 160 - h), kGreen, ends));
}

TEST(DrawBase, ContinuousInputInProgressLabelsTheStoredDistances) {
    // While continuous input waits for the next point, the last stored distance links
    // to the element prepared for it; it is not yet the last of its chain.
    Document doc = AxisDocument();
    doc.AddDistance({110, 160}, {310, 160}, true);
    doc.AddDistance({310, 160}, {410, 160}, true);
    doc.ModeCode = 10;
    // Makes sure the scene is the intended one: two distances are stored, yet the second already
    // points to element 3.
    ASSERT_EQ(doc.Plane.DistanceList[2].Next, 3);
    const OverlayState state = DefaultState();
    const QImage img = Render(doc, state);
    const QImage plain = Render(doc, WithoutText(state));
    const int h = LabelBox(QStringLiteral("0"), {}).height();
    const std::vector<QPoint> ends = {{310, 160}, {410, 160}};
    EXPECT_TRUE(LabelDrawn(img, plain, QStringLiteral("1,000"), QPoint(310, 160 - h), kGreen, ends));
    // The label has to be the plain 500 and not 500(1,500), since the pending link keeps this
    // distance from counting as the end of the chain.
    EXPECT_TRUE(LabelDrawn(img, plain, QStringLiteral("500"), QPoint(410, 160 - h), kGreen, ends));
}

TEST(DrawBase, AreaValueWithSlantAndNameAtPerimeterCentre) {
    Document doc = AxisDocument();
    doc.AddSpace({{120, 110}, {280, 110}, {280, 190}, {120, 190}, {120, 110}}, true, "壁A");
    doc.Plane.SpaceList[1].SlantV = 30;
    const OverlayState state = DefaultState();
    const QImage img = Render(doc, state);
    const QImage plain = Render(doc, WithoutText(state));

    TSpaceValue v;
    CalcuSpace(doc.measure(), 1, v);
    const QString text = AreaLabel(v, 30, 0, state.Formats);
    // Checks the text itself before its place is checked: the slant of 30 set above and the 0
    // passed for the other angle must both appear at its end.
    EXPECT_TRUE(text.endsWith(QStringLiteral("V30ﾟ H0ﾟ"))) << text.toStdString();
    // The centre of the outline: (120 + 280) / 2 = 200 and (110 + 190) / 2 = 150. The value and
    // the name are both placed relative to this point, each by its own box function.
    const QPoint anchor(200, 150);
    const QColor blue = state.Colors.SpaceAdd;
    EXPECT_TRUE(LabelDrawn(img, plain, text, AreaLabelBox(anchor, LabelBox(text, {}).size()).topLeft(), blue));
    const QString name = QStringLiteral("壁A");
    EXPECT_TRUE(LabelDrawn(img, plain, name, AreaNameBox(anchor, LabelBox(name, {}).size()).topLeft(), blue));
}

TEST(DrawBase, BaseViewOffHidesCalibrationFiguresButNotMeasurements) {
    Document doc = OneDistance();
    TBaseData& b = doc.Plane.Base;
    b.BaseLineWSet = 1;
    b.BaseLineW[1] = {120, 240};
    b.BaseLineW[2] = {280, 240};
    b.BaseLineHSet = 1;
    b.BaseLineH[1] = {330, 110};
    b.BaseLineH[2] = {330, 190};
    b.BaseUnitSet = 1;
    b.BaseUnit[1] = {150, 120};
    b.BaseUnit[2] = {250, 180};
    // BaseUnit holds just two opposite corners. DrawMeasurementBase outlines plane.UnitPoint, so
    // the corners must be derived here before rendering, or the magenta side probed below would
    // not follow from them.
    CalcuUnitPoint(doc.Plane);
    doc.AddSpace({{500, 250}, {600, 250}, {600, 330}, {500, 330}, {500, 250}}, false, "");
    OverlayState state = DefaultState();
    const QColor baseLine(128, 0, 0);
    const QColor magenta(255, 0, 255);
    const QColor red(255, 0, 0);

    const QImage on = Render(doc, state);
    state.Views.Base = false;
    const QImage off = Render(doc, state);
    // A point to look at in both renders: the colour expected with the base view on, and whether
    // that colour stays when the view is off or gives way to paper.
    struct Probe {
        const char* what;
        QPoint at;
        QColor shown;
        bool keptWhenOff;
    } probes[] = {
        {"reference side", {200, 100}, kBlack, false},
        {"guide line left of the rectangle", {40, 200}, kBlack, true},  // dotted: see below
        {"base line W", {200, 240}, baseLine, false},
        {"base line H", {330, 150}, baseLine, false},
        {"measurement base side", {200, 120}, magenta, false},
        {"distance", {350, 160}, kGreen, true},
        {"subtracted area", {550, 330}, red, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        // A single pixel of a dotted line may fall into a gap, so this entry is judged by a
        // stretch of 60 pixels: more than 10 black with the view on, none with it off.
        if (std::string(p.what).starts_with("guide")) {
            // The dotted guide line through the left corners runs on beyond the rectangle.
            EXPECT_GT(CountColor(on, QRect(20, 200, 60, 1), kBlack), 10);
            EXPECT_EQ(CountColor(off, QRect(20, 200, 60, 1), kBlack), 0);
            continue;
        }
        EXPECT_EQ(QColor(on.pixel(p.at)), p.shown);
        EXPECT_EQ(QColor(off.pixel(p.at)), p.keptWhenOff ? p.shown : kPaper);
    }
}

TEST(DrawBase, TwoPlaneSettingDrawsTheParkedPlaneGreyWithoutHandles) {
    Document doc;
    doc.WidthText = "1000";
    doc.HeightText = "1000";
    doc.CurrentSetting = 4;
    // Points count from 1 and element 0 is a filler. The first pair is the edge between the planes
    // at x = 300, then come the outer corners at x = 100 and at x = 500.
    const TDPoint six[7] = {{}, {300, 100}, {300, 300}, {100, 120}, {100, 280}, {500, 120}, {500, 280}};
    ASSERT_TRUE(doc.SetTwoPlaneReference(six));
    ASSERT_EQ(doc.CurrentPlane, 1);
    doc.AddDistance({150, 200}, {250, 200}, false);
    // The swap brings in the other plane, so the next distance is stored there. The second swap
    // makes the first plane current again and leaves the distance from 350 to 450 in the parked
    // one.
    doc.SwapBDS();
    doc.AddDistance({350, 200}, {450, 200}, false);
    doc.SwapBDS();
    doc.ModeCode = 12;  // adjust a distance: handles on the current plane
    const QImage img = Render(doc, DefaultState());

    EXPECT_EQ(QColor(img.pixel(200, 200)), kGreen);
    EXPECT_EQ(QColor(img.pixel(400, 200)), kGrey);
    EXPECT_EQ(QColor(img.pixel(150, 180)), kGreen);  // top of the handle around (150, 200)
    EXPECT_EQ(QColor(img.pixel(350, 180)), kPaper);  // no handle in the parked plane
    // The parked plane's outline is grey too, its top side between the two corners.
    EXPECT_GT(CountColor(img, QRect(390, 105, 20, 10), kGrey), 10);
    // The side falls from (300, 100) to (500, 120), one row in ten columns, so between x = 390 and
    // 409 it lies at about rows 109 to 111, inside the strip. Black there would mean the first
    // colour set was used for the parked plane.
    EXPECT_EQ(CountColor(img, QRect(390, 105, 20, 10), kBlack), 0);
}

TEST(DrawBase, SelectionOfTheCurrentPlaneDoesNotWidenTheParkedPlane) {
    Document doc;
    doc.CurrentSetting = 4;
    const TDPoint six[7] = {{}, {300, 100}, {300, 300}, {100, 120}, {100, 280}, {500, 120}, {500, 280}};
    ASSERT_TRUE(doc.SetTwoPlaneReference(six));
    doc.AddDistance({150, 200}, {250, 200}, false);
    doc.SwapBDS();
    doc.AddDistance({350, 200}, {450, 200}, false);
    doc.SwapBDS();
    // Both planes have a distance number 1, so the selection would fit either list. RecordBase
    // passes 0 as the selection for the parked plane, and that is what keeps its line thin.
    doc.SelDistanceNo = 1;
    doc.ModeCode = 10;
    const QImage img = Render(doc, WithoutText(DefaultState()));
    // The strip is one column wide across a horizontal line, so the count of coloured pixels is
    // the line's thickness.
    EXPECT_EQ(CountColor(img, QRect(200, 190, 1, 20), kGreen), 2);  // picked: 2 pixels wide
    EXPECT_EQ(CountColor(img, QRect(400, 190, 1, 20), kGrey), 1);
}

TEST(DrawBase, ValuesOffKeepsAreaNames) {
    Document doc = AxisDocument();
    doc.AddSpace({{120, 110}, {280, 110}, {280, 190}, {120, 190}, {120, 110}}, false, "窓");
    OverlayState state = DefaultState();
    const QImage plain = Render(doc, WithoutText(state));
    // Only the values go off; the switch for area names stays as DefaultState has it, unlike in
    // WithoutText.
    state.Views.Text = false;
    const QImage namesOnly = Render(doc, state);
    const QString name = QStringLiteral("窓");
    const QPoint anchor(200, 150);
    EXPECT_TRUE(LabelDrawn(namesOnly, plain, name, AreaNameBox(anchor, LabelBox(name, {}).size()).topLeft(),
                           state.Colors.SpaceSub));
    // Rows 144 to 155 around the centre. They must equal the render without text pixel for pixel,
    // so neither a value nor a part of the name may reach into them.
    const QRect valueRow(130, 144, 140, 12);  // where the value would be
    EXPECT_EQ(namesOnly.copy(valueRow), plain.copy(valueRow));
}

// One situation of the area commands: command and opStep go into ModeCode and OperationStep, and
// the last field tells whether a circle is expected around the probed corner.
struct HandleCase {
    const char* name;
    uint8_t command;
    int32_t opStep;
    bool polygonMode;
    bool polygon;  // a polygon of six corners instead of a rectangle
    bool handles;
};

TEST(DrawBase, AreaCornerHandlesOnlyWhereTheCornerCanBeMoved) {
    const HandleCase cases[] = {
        {"rectangle, waiting for the pick", 18, 0, false, false, true},
        {"polygon outside polygon mode", 18, 0, false, true, false},
        {"polygon in polygon mode", 18, 0, true, true, true},
        {"corner picked, being placed", 18, 1, true, false, false},
        {"another command", 17, 0, true, false, false},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = AxisDocument();
        std::vector<TDPoint> outline = {{500, 250}, {600, 250}, {600, 330}, {500, 330}, {500, 250}};
        // The polygon keeps the corner (500, 330) of the rectangle, so one probe serves both
        // shapes. Both outlines repeat their first point to close.
        if (c.polygon) outline = {{500, 250}, {550, 230}, {600, 250}, {600, 330}, {550, 350}, {500, 330}, {500, 250}};
        doc.AddSpace(outline, true, "");
        doc.ModeCode = c.command;
        doc.OperationStep = c.opStep;
        // The list holds the unused element 0, the points entered and one more for the point being
        // placed: at step 1 that is 1 + 2 = 3 elements.
        doc.InputPoints.assign(c.opStep + 2, TDPoint{});
        OverlayState state = WithoutText(DefaultState());
        state.Views.PolygonMode = c.polygonMode;
        const QImage img = Render(doc, state);
        // The left of the circle around the corner (500, 330), off the outline.
        EXPECT_EQ(QColor(img.pixel(480, 330)) == state.Colors.SpaceAdd, c.handles);
    }
}

TEST(DrawBase, PickedCorrectedDistanceShowsItsProjection) {
    Document doc = AxisDocument();
    doc.AddDistance({110, 160}, {410, 180}, false);
    doc.Cross.OtherBaseState = 1;
    doc.Cross.CrossLineSet = 1;
    doc.Cross.CrossLinePoint = {40, 300};
    TDistance& d = doc.Plane.DistanceList[1];
    d.CorrectionOn = 1;
    d.SidePoint = {600, 100};
    // The corrected ends are put on row 230, well below the measured line at rows 160 to 180, so
    // the pixels counted there belong to the projection alone.
    d.CorrectedP1 = {110, 230};
    d.CorrectedP2 = {410, 230};
    const OverlayState state = WithoutText(DefaultState());
    doc.ModeCode = 0;
    const QImage idle = Render(doc, state);
    // Nothing but the mode changes between the two renders, so what is new in the second image is
    // drawn because of it.
    doc.ModeCode = 13;
    const QImage picked = Render(doc, state);

    // The corrected points joined by a dotted line.
    const int dotted = CountColor(picked, QRect(150, 230, 200, 1), kGreen);
    // With 200 pixels in the strip, a solid line would exceed the upper limit and a few stray
    // pixels would miss the lower one; a dotted line lies between.
    EXPECT_GT(dotted, 40);
    EXPECT_LT(dotted, 120);
    EXPECT_EQ(CountColor(idle, QRect(150, 230, 200, 1), kGreen), 0);
    // The side projection: the heights of the ends carried onto the vertical through the
    // side projection position, drawn two pixels wide.
    EXPECT_EQ(CountColor(picked, QRect(595, 170, 10, 1), kGreen), 2);
    EXPECT_NEAR(CountColor(picked, QRect(600, 150, 1, 40), kGreen), 21, 2);  // rows 160-180, pen caps
    EXPECT_EQ(CountColor(idle, QRect(595, 150, 10, 40), kGreen), 0);
}

TEST(DrawBase, CrossLineAndTheNeighbourRectangleWhileItIsPicked) {
    Document doc = AxisDocument();
    doc.Cross.OtherBaseState = 1;
    const TDPoint other[6] = {{}, {500, 250}, {700, 250}, {700, 350}, {500, 350}, {500, 250}};
    // Copies all six elements. The fifth point has to repeat the first, because Outline joins
    // corner i to i + 1 for i up to 4 and so reads corner 5.
    std::copy(std::begin(other), std::end(other), doc.Cross.OtherBasePoint);
    doc.Cross.CrossLineSet = 1;
    doc.Cross.CrossLinePoint = {450, 150};
    const OverlayState state = DefaultState();
    const QColor red = state.Colors.CrossLine;

    const QImage fixed = Render(doc, state);
    EXPECT_EQ(QColor(fixed.pixel(450, 50)), red);  // the cross line runs on past the point
    EXPECT_EQ(QColor(fixed.pixel(450, 300)), red);
    EXPECT_EQ(QColor(fixed.pixel(600, 250)), kPaper);

    // In this mode the two figures change places: DrawCrossLine returns early and
    // DrawOtherRectangle draws the neighbour. The probes on its upper and right sides turn black
    // while the one on the cross line turns to paper.
    doc.ModeCode = 23;
    const QImage picking = Render(doc, state);
    EXPECT_EQ(QColor(picking.pixel(450, 50)), kPaper);
    EXPECT_EQ(QColor(picking.pixel(600, 250)), kBlack);
    EXPECT_EQ(QColor(picking.pixel(700, 300)), kBlack);
}

struct InputCase {
    const char* name;
    uint8_t command;
    int32_t opStep;
    bool polygonMode;
    QPoint probe;
    QColor expected;
};

TEST(DrawBase, OperationInProgress) {
    const QColor blue(0, 0, 255);
    // The probe (301, 200) is one column beside the line at x = 300, so it is black only if the
    // pen is wider than one pixel. The probe (400, 240) is ten pixels above the first corner, on
    // the closing circle.
    const InputCase cases[] = {
        {"six points: the first pair, three pixels wide", 3, 3, false, {301, 200}, kBlack},
        {"six points: a lone third point draws nothing yet", 3, 3, false, {500, 200}, kPaper},
        {"polygon: closing circle around the first corner", 15, 2, true, {400, 240}, blue},
        {"polygon: first side", 15, 2, true, {450, 250}, blue},
        {"polygon before the first corner: no circle", 15, 0, true, {400, 240}, kPaper},
        {"rectangle area: nothing", 15, 2, false, {450, 250}, kPaper},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        doc.ModeCode = c.command;
        doc.OperationStep = c.opStep;
        // The last element stands where the point before it does, so no side is under way to a new
        // place. The polygon cases share one list, so at step 0 points are present that must not
        // count yet.
        if (c.command == 3) doc.InputPoints = {{}, {300, 100}, {300, 300}, {500, 200}, {500, 200}};
        else doc.InputPoints = {{}, {400, 250}, {500, 250}, {500, 250}};
        OverlayState state = DefaultState();
        state.Views.PolygonMode = c.polygonMode;
        EXPECT_EQ(QColor(Render(doc, state).pixel(c.probe)), c.expected);
    }
}

struct DragCase {
    const char* name;
    uint8_t command;
    int32_t opStep;
    bool adjustDrawFlag;
    bool distanceShown;
};

TEST(DrawBase, DraggedKindIsHiddenOnlyWithoutAdjustDrawFlag) {
    // The flag decides only about the kind being dragged: an area corner on the move leaves the
    // distance visible with the flag off. The last case has the flag on and still expects no
    // distance, because entering a reference hides it regardless.
    const DragCase cases[] = {
        {"dragging a distance end, flag off", 12, 1, false, false},
        {"dragging a distance end, flag on", 12, 1, true, true},
        {"waiting for the pick", 12, 0, false, true},
        {"dragging an area corner", 18, 1, false, true},
        {"entering a reference rectangle", 1, 2, true, false},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = OneDistance();
        doc.ModeCode = c.command;
        doc.OperationStep = c.opStep;
        doc.InputPoints.assign(c.opStep + 2, TDPoint{});
        OverlayState state = DefaultState();
        state.AdjustDrawFlag = c.adjustDrawFlag;
        const QImage img = Render(doc, state);
        EXPECT_EQ(QColor(img.pixel(350, 160)) == kGreen, c.distanceShown);
    }
}

TEST(DrawBase, ReferenceInputInProgressIsShownWhileOtherFiguresWait) {
    Document doc = OneDistance();
    doc.ModeCode = 1;
    doc.OperationStep = 3;
    doc.InputPoints = {{}, {400, 250}, {600, 250}, {600, 350}, {0, 0}};
    const QImage img = Render(doc, DefaultState());
    // The side between the first two entered corners includes both end pixels: 600 - 400 + 1 =
    // 201, in one run.
    EXPECT_EQ(RowRuns(img, 250, 400, 600, kBlack).on, std::vector<int>{201});
    EXPECT_EQ(QColor(img.pixel(600, 300)), kBlack);
    EXPECT_EQ(QColor(img.pixel(200, 100)), kPaper);  // the stored rectangle waits
}

TEST(DrawBase, FarVanishingPointsAtHighZoomAreClippedNotOverflowed) {
    // At scale 30 the far substitute vanishing points lie 3e9 screen pixels away,
    // beyond 32-bit screen coordinates.
    const Document doc = AxisDocument();
    // An origin of 90 and a scale of 30 put image point 100 at (100 - 90) * 30 = 300 on both axes.
    // The same scale takes the far points past 2,147,483,647, the largest 32-bit coordinate.
    const ViewMapping view{90, 90, 30, {0, 0}};
    const QImage img = Render(doc, DefaultState(), QSize(800, 600), view);
    // The rectangle's top-left corner (100,100) is at (300,300): its sides and the
    // dotted guide lines through it run on to the edges of the view.
    EXPECT_EQ(QColor(img.pixel(500, 300)), kBlack);
    EXPECT_GT(CountColor(img, QRect(0, 300, 280, 1), kBlack), 50);
    EXPECT_GT(CountColor(img, QRect(300, 0, 1, 280), kBlack), 50);
}

TEST(DrawBase, ImageCornerConstructionIsDrawnOnlyWhenAsked) {
    Document doc = AxisDocument();
    const OverlayState state = DefaultState();
    const QColor magenta = state.Colors.BaseUnit;
    EXPECT_EQ(CountColor(Render(doc, state), QRect(0, 0, 960, 400), magenta), 0);
    // RunSections calls DrawImageCorners whatever the view switches say, so it is this field of
    // the document that has to bring the construction in.
    doc.ShowImageCorners = 1;
    EXPECT_GT(CountColor(Render(doc, state), QRect(0, 0, 960, 400), magenta), 200);
}

struct TrailCase {
    const char* name;
    bool distances;
    int section;
};

// The frame in RecordBase is made while process is still 0 and has to report the value reached at
// the failure, so the number in the trail tells which section was running.
TEST(DrawBase, ErrorTrailNamesTheSectionBegunLast) {
    const TrailCase cases[] = {{"distance values", true, 5}, {"area values", false, 6}};
    for (const TrailCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = OneDistance();
        doc.AddSpace({{120, 110}, {280, 110}, {280, 190}, {120, 190}, {120, 110}}, true, "");
        doc.WidthText = ".";  // not a number: PlaneFromImage fails on the first value
        OverlayState state = DefaultState();
        // With distances off, section 5 is passed without measuring anything, and the bad width is
        // first met in section 6 by the area.
        state.Views.Distance = c.distances;
        // The trail is one instance shared by the whole process, so lines left by an earlier
        // failure could otherwise satisfy the search below.
        ErrorTrail::instance().clearForTest();
        EXPECT_THROW(Render(doc, state), ConversionError);
        const auto& lines = ErrorTrail::instance().lines();
        ASSERT_FALSE(lines.empty());
        // Frames are left from the inside out, so DrawBase is noted before the routine that called
        // it and the outermost name comes last.
        EXPECT_EQ(lines.back(), "DrawOverlays");
        const std::string expected = "DrawBase  [process = " + std::to_string(c.section) + "]";
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
    }
}

}  // namespace
}  // namespace vmd
