// The event entry points: press, release, move and SHIFT, the zoom gesture, the rubber
// band and the error trail of a failing click.
#include "editing/pointer_input.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>

#include "editing/pointer_test_host.h"
#include "geometry/errors.h"
#include "geometry/measure.h"
#include "geometry/ufunc.h"

namespace vmd {
namespace {

using pointer_test::Scene;

// The sine of the angle at a between the directions to b and c: 0 when the three points lie on one
// line. Dividing by both lengths keeps the tolerance meaningful when b is a vanishing point far
// away. a must differ from b and c, or the division is by zero.
double Bend(TDPoint a, TDPoint b, TDPoint c) {
    const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return cross / (Distance(a, b) * Distance(a, c));
}

// Paints the band alone on a white picture, so a pixel that is not white belongs to the band.
QImage RenderBand(const PointerInput& input, const ViewMapping& view, QSize size = {600, 500}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    input.PaintBand(p, view);
    p.end();
    return img;
}

// Matches the exact colour only, so a blended edge pixel would not be counted.
int CountPixels(const QImage& img, QColor colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == colour;
    return n;
}

int CountNonWhite(const QImage& img) { return img.width() * img.height() - CountPixels(img, Qt::white); }

const QColor kDistanceGreen(0, 128, 0);
const QColor kGestureRed(255, 0, 0);

// --- SHIFT --------------------------------------------------------------------------------

TEST(pictureMousePressed, ShiftSnapsTheSecondEndAndTheStoredEndIsTheSnappedOne) {
    Scene s;
    s.perspectiveReference();
    s.enter(10);
    s.click({150, 200});
    const TDPoint anchor{150, 200};
    TDPoint expected;
    GetOrthPoint(s.doc.measure(), anchor, {400, 215}, expected);
    // If snapping did not move this point, the checks below would also pass with no snapping at
    // all.
    ASSERT_NE(expected, (TDPoint{400, 215}));
    s.press({400, 215}, kButtonLeft, true);
    EXPECT_EQ(s.input.ClickPoint(), expected);
    EXPECT_EQ(s.doc.InputPoints.size(), 2u) << "the press stays out of the document until the release";
    s.release({400, 215}, kButtonLeft, true);
    ASSERT_EQ(s.doc.Plane.DistanceCount, 1);
    EXPECT_EQ(s.doc.Plane.DistanceList[1].P2, expected);
    // Mainly horizontal in real terms: on the plane's horizontal through the first end.
    EXPECT_NEAR(Bend(s.doc.base().VanishPoint1, anchor, expected), 0, 1e-5);
}

TEST(pictureMouseReleased, WithoutShiftTheEndIsWhereThePressWas) {
    Scene s;
    s.perspectiveReference();
    s.enter(10);
    s.click({150, 200});
    s.press({400, 215});
    // About 18 pixels from the press; with a single button no distance turns this into a gesture.
    s.release({410, 230});  // the release position only moves the band
    EXPECT_EQ(s.doc.Plane.DistanceList[1].P2, (TDPoint{400, 215}));
}

TEST(windowKeyPressed, ShiftMakesTheBandJumpToItsSnappedPositionAndBack) {
    Scene s;
    s.perspectiveReference();
    s.enter(10);
    s.click({150, 200});
    s.move({400, 215});
    EXPECT_EQ(s.input.band().LastTracePoint(), (TDPoint{400, 215}));
    TDPoint snapped;
    GetOrthPoint(s.doc.measure(), {150, 200}, {400, 215}, snapped);
    // Taken after the first move, so the comparison at the end shows that SHIFT changes only the
    // band and never repaints the picture.
    const int repaints = s.host.repaints;
    s.input.windowKeyPressed(s.context(), true);
    EXPECT_EQ(s.input.band().LastTracePoint(), snapped);
    s.move({400, 215}, true);
    EXPECT_EQ(s.input.band().LastTracePoint(), snapped);
    // The band can return to the pointer because the snapped point does not replace the raw cursor
    // position.
    s.input.windowKeyReleased(s.context(), false);
    EXPECT_EQ(s.input.band().LastTracePoint(), (TDPoint{400, 215}));
    EXPECT_EQ(s.host.repaints, repaints);
}

TEST(PointerInput, QtEventsReachTheHandlersWithButtonsAndShift) {
    Scene s;
    s.perspectiveReference();
    s.enter(10);
    // As in Qt, button is the one that changed and held the state after the event, so a release of
    // the only button comes with NoButton held.
    auto mouse = [](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers mods) { return QMouseEvent(type, at, at, button, held, mods); };
    QMouseEvent down = mouse(QEvent::MouseButtonPress, {150, 200}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up = mouse(QEvent::MouseButtonRelease, {150, 200}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    s.input.press(s.context(), down);
    EXPECT_EQ(s.input.ButtonChord(), kButtonLeft);
    s.input.release(s.context(), up);
    EXPECT_EQ(s.doc.OperationStep, 1);

    QMouseEvent moved = mouse(QEvent::MouseMove, {400, 215}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    s.input.move(s.context(), moved);
    EXPECT_EQ(s.input.band().LastTracePoint(), (TDPoint{400, 215}));
    // The press of SHIFT comes without the modifier and must still count, because the key itself
    // decides.
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    s.input.keyPressed(s.context(), shiftDown);
    EXPECT_NE(s.input.band().LastTracePoint(), (TDPoint{400, 215}));
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    s.input.keyReleased(s.context(), shiftUp);
    EXPECT_EQ(s.input.band().LastTracePoint(), (TDPoint{400, 215}));

    // A middle button does nothing; a right click with SHIFT held inspects.
    QMouseEvent middle = mouse(QEvent::MouseButtonPress, {10, 10}, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    s.input.press(s.context(), middle);
    EXPECT_EQ(s.input.ButtonChord(), 0);
    QMouseEvent rightDown = mouse(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    QMouseEvent rightUp = mouse(QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton, Qt::NoButton, Qt::ShiftModifier);
    s.input.press(s.context(), rightDown);
    EXPECT_EQ(s.input.ButtonChord(), kButtonRight);
    s.input.release(s.context(), rightUp);
    EXPECT_EQ(s.doc.OperationStep, 0);
    EXPECT_EQ(s.doc.Plane.DistanceCount, 0);
}

// --- Zoom gesture -------------------------------------------------------------------------

TEST(MouseMoveAction, TwoButtonDragIsAZoomGesture) {
    struct Case {
        double scale;
        TPoint to;  // view pixels from the press at (200, 200)
        const char* zoom;
    } cases[] = {
        {1, {100, 80}, "ZoomWindow"}, {1, {-100, 50}, "ZoomPre"}, {1, {-100, -50}, "ZoomPre"},
        {1, {100, -80}, "ZoomAll"},   {2, {40, 30}, "ZoomWindow"}, {2, {25, -25}, "ZoomAll"},
    };
    // The two cases at scale 2 would fail if the scale were ignored: (40, 30) is 50 view pixels
    // but 25 image pixels, and (25, -25) is about 35 and 18. Both exceed the limit of 30 / 2 = 15
    // but not 30. The offsets cover all four quadrants, with y growing downwards.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.to.x << "," << c.to.y);
        Scene s;
        s.axisReference();
        s.host.view.DispScale = c.scale;
        s.enter(10);
        const TPoint from{200, 200}, to{200 + c.to.x, 200 + c.to.y};
        s.press(from, kButtonLeft);
        s.press(from, kButtonRight, false, kButtonLeft);
        EXPECT_EQ(s.input.ButtonChord(), 3);
        s.move(to);
        EXPECT_NE(s.input.ZoomGesture(), 0);
        EXPECT_NE(s.input.band().GestureShown(), 0);
        // Left is still down after this release, so the gesture is carried out only by the next
        // one.
        s.release(to, kButtonRight, false, kButtonLeft);
        s.release(to, kButtonLeft);
        ASSERT_EQ(s.host.zooms.size(), 1u);
        EXPECT_EQ(s.host.zooms[0].name, std::string(c.zoom));
        if (std::string(c.zoom) == "ZoomWindow") {
            EXPECT_EQ(s.host.zooms[0].a, ImageFromView(s.host.view, from));
            EXPECT_EQ(s.host.zooms[0].b, ImageFromView(s.host.view, to));
        }
        EXPECT_EQ(s.input.ZoomGesture(), 0);
        EXPECT_EQ(s.input.band().GestureShown(), 0);
        // No click was carried out.
        EXPECT_EQ(s.doc.OperationStep, 0);
    }
}

TEST(pictureMouseReleased, TwoButtonsReleasedWithinThirtyPixelsClickWithTheButtonReleasedLast) {
    // The same scene is played with both release orders; the button that empties the chord decides
    // which click it is.
    for (bool leftLast : {true, false}) {
        SCOPED_TRACE(leftLast ? "left last" : "right last");
        Scene s;
        s.axisReference();
        s.doc.Cross.OtherBaseState = 1;
        s.enter(23);
        s.press({250, 90}, kButtonLeft);
        s.press({250, 90}, kButtonRight, false, kButtonLeft);
        s.move({270, 110});  // 28 px away
        const uint8_t first = leftLast ? kButtonRight : kButtonLeft;
        const uint8_t last = leftLast ? kButtonLeft : kButtonRight;
        s.release({270, 110}, first, false, last);
        EXPECT_EQ(s.doc.ModeCode, 23);
        s.release({270, 110}, last);
        EXPECT_TRUE(s.host.zooms.empty());
        // Mode 23: a left click fixes the cross line, a right click only cancels.
        EXPECT_EQ(s.doc.Cross.CrossLineSet, leftLast ? 1 : 0);
        EXPECT_EQ(s.doc.ModeCode, 0);
    }
}

TEST(pictureMouseReleased, OneButtonDragIsNoGesture) {
    Scene s;
    s.axisReference();
    s.enter(25);
    s.press({100, 100});
    // About 283 pixels away, far beyond the limit, but one button alone cannot start a gesture.
    s.move({300, 300});
    EXPECT_EQ(s.input.ZoomGesture(), 0);
    s.release({300, 300});
    ASSERT_EQ(s.host.zooms.size(), 1u);
    EXPECT_EQ(s.host.zooms[0].name, "fncZoomUp");
}

TEST(pictureMouseReleased, AReleaseWhosePressWasNotSeenCarriesOutNothing) {
    Scene s;
    s.axisReference();
    s.enter(25);
    // The test above shows that a click in mode 25 zooms, so an empty list here means that no
    // click ran.
    s.release({100, 100});
    EXPECT_TRUE(s.host.zooms.empty());
}

// --- Rubber band --------------------------------------------------------------------------

TEST(RubberBand, ExactlyOneFigureWhileAnOperationWaitsAndNoneOtherwise) {
    Scene s;
    s.axisReference();
    s.host.polygon = true;
    // The steps share one scene and each starts from the state the one before left, so their order
    // matters. A held button hides the figure, its release brings it back, and a click next to the
    // first corner, (111, 111) against (110, 110), closes the polygon.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool figure;
    } steps[] = {
        {"idle move", [&] { s.move({120, 120}); }, false},
        {"mode 15", [&] { s.enter(15); }, false},
        {"first corner", [&] { s.click({110, 110}); }, true},
        {"move", [&] { s.move({150, 115}); }, true},
        {"press held", [&] { s.press({190, 110}); }, false},
        {"drag held", [&] { s.move({195, 112}); }, false},
        {"release", [&] { s.release({195, 112}); }, true},
        {"repaint", [&] { s.host.Repaint(); }, true},
        {"third corner", [&] { s.click({190, 190}); }, true},
        {"close", [&] { s.click({111, 111}); }, false},
        {"move after", [&] { s.move({160, 160}); }, false},
        {"mode 10", [&] { s.enter(10); }, false},
        {"first end", [&] { s.click({120, 150}); }, true},
        {"right click", [&] { s.rightClick({200, 150}); }, false},
        {"first end again", [&] { s.click({120, 150}); }, true},
        {"another command", [&] { s.enter(0); }, false},
    };
    // The band's own state and the painted pixels are checked separately, since a figure could be
    // noted as shown without being painted, or the other way round.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(s.input.band().FigureShown(), step.figure) << step.what;
        EXPECT_EQ(CountNonWhite(RenderBand(s.input, s.host.view)) > 0, step.figure) << step.what;
    }
}

TEST(RubberBand, MoveRedrawsOnlyTheBand) {
    Scene s;
    s.axisReference();
    s.enter(10);
    s.click({100, 150});
    const int repaints = s.host.repaints, bands = s.host.bandChanges;
    // Ten moves, x = 120, 140 and so on to 300, and so ten band changes below.
    for (int x = 120; x <= 300; x += 20) s.move({x, 150});
    EXPECT_EQ(s.host.repaints, repaints);
    EXPECT_EQ(s.host.bandChanges, bands + 10);
    EXPECT_EQ(s.host.position, "X = 300.00,  Y =150.00  (pixel)");

    // The line from the first end to the pointer, in the distance colour, nowhere else.
    const QImage img = RenderBand(s.input, s.host.view);
    int onLine = 0;
    for (int x = 100; x <= 300; ++x) onLine += img.pixelColor(x, 150) == kDistanceGreen;
    // The loop looks at 201 columns; 199 are enough because the drawing may leave out the pixel at
    // either end.
    EXPECT_GE(onLine, 199);
    // Equal totals mean that no green pixel lies off row 150 or outside these columns.
    EXPECT_EQ(CountPixels(img, kDistanceGreen), onLine);
}

TEST(RubberBand, FollowsTheViewMappingOfThePaint) {
    Scene s;
    s.axisReference();
    // Scale and offsets make image and view coordinates differ, so a missing conversion would
    // show.
    s.host.view = ViewMapping{50, 100, 2, {10, 20}};
    s.enter(10);
    s.click(ViewFromImage(s.host.view, {100, 150}));
    s.move(ViewFromImage(s.host.view, {200, 150}));
    const QImage img = RenderBand(s.input, s.host.view);
    const TPoint a = ViewFromImage(s.host.view, {100, 150}), b = ViewFromImage(s.host.view, {200, 150});
    // Sampled one pixel inside each end, so the exact end pixels do not matter; three pixels
    // beyond the second end the picture must be white again.
    EXPECT_EQ(img.pixelColor(a.x + 1, a.y), kDistanceGreen);
    EXPECT_EQ(img.pixelColor(b.x - 1, b.y), kDistanceGreen);
    EXPECT_EQ(img.pixelColor(b.x + 3, b.y), QColor(Qt::white));
}

TEST(RubberBand, LineToAFarVanishingPointIsDrawnAtAnyZoom) {
    Scene s;
    s.axisReference();  // parallel sides: VanishPoint2 lies 1e8 pixels below
    s.doc.Cross.OtherBaseState = 1;
    s.doc.Cross.CrossLineSet = 1;
    s.doc.AddDistance({120, 150}, {280, 150}, false);
    // At scale 30 a point 1e8 image pixels away is 3e9 view pixels away, more than a 32-bit int
    // can hold, so the far end of the line does not fit an integer view position.
    s.host.view = ViewMapping{150, 120, 30, {0, 0}};
    s.enter(13);
    s.click(ViewFromImage(s.host.view, {160, 150}));
    ASSERT_EQ(s.input.band().TraceMode(), 3);
    s.move(ViewFromImage(s.host.view, {165, 125}));
    const QImage img = RenderBand(s.input, s.host.view);
    const TPoint at = ViewFromImage(s.host.view, {165, 125});
    // A line straight down from the pointer towards the vanishing point.
    EXPECT_EQ(img.pixelColor(at.x, at.y + 100), QColor(Qt::red));
    // The line must also reach the bottom row, so it ends at the edge of the picture and not short
    // of it.
    EXPECT_EQ(img.pixelColor(at.x, img.height() - 1), QColor(Qt::red));
}

TEST(RubberBand, ZoomGestureFigureIsRedAndGoneAfterTheRelease) {
    Scene s;
    s.axisReference();
    s.press({100, 100}, kButtonLeft);
    s.press({100, 100}, kButtonRight, false, kButtonLeft);
    s.move({200, 180});
    QImage img = RenderBand(s.input, s.host.view);
    // A drag to the right and down shows a rectangle: (150, 100) lies on its top side and (200,
    // 140) on its right side.
    EXPECT_EQ(img.pixelColor(150, 100), kGestureRed);
    EXPECT_EQ(img.pixelColor(200, 140), kGestureRed);
    s.release({200, 180}, kButtonRight, false, kButtonLeft);
    s.release({200, 180}, kButtonLeft);
    img = RenderBand(s.input, s.host.view);
    EXPECT_EQ(CountNonWhite(img), 0);
}

// --- Failures -----------------------------------------------------------------------------

TEST(MouseLeftClick, FailingHelperLeavesTheTrailAndAConsistentDocument) {
    Scene s;
    s.axisReference();
    s.enter(10);
    // This text cannot be converted to a number. The first click does not need it; the calculation
    // after the second one does, and StrToVal throws.
    s.doc.WidthText = "1-2";
    s.click({110, 150});
    EXPECT_THROW(s.click({250, 150}), ConversionError);
    // Frames add their names as the exception passes, so the trail runs from the throwing routine
    // outwards.
    const std::vector<std::string>& trail = ErrorTrail::instance().lines();
    ASSERT_GE(trail.size(), 4u);
    EXPECT_EQ(trail.front(), "StrToVal");
    EXPECT_EQ(trail[trail.size() - 2], "MouseLeftClick  [uCommand = 10]");
    EXPECT_EQ(trail.back(), "Ik5Disp1MouseUp");
    // The routines in between, innermost first.
    std::vector<std::string> between;
    for (const char* name : {"CalcuDistance", "SetCalcu", "SetCommand"})
        between.push_back(name);
    auto pos = trail.begin();
    for (const std::string& name : between) {
        // Each search starts at the previous hit, so the names must appear in this order and not
        // merely be present; other entries may lie between them.
        pos = std::find(pos, trail.end(), name);
        EXPECT_NE(pos, trail.end()) << name;
    }
    // The distance is stored, linked to nothing, the document marked changed, the mode restarted.
    ASSERT_EQ(s.doc.Plane.DistanceCount, 1);
    EXPECT_EQ(s.doc.Plane.DistanceList.size(), 2u);
    EXPECT_EQ(s.doc.Plane.DistanceList[1].Next, 0);
    EXPECT_EQ(s.doc.Changed, 1);
    EXPECT_EQ(s.doc.ModeCode, 10);
    EXPECT_EQ(s.doc.OperationStep, 0);
    EXPECT_FALSE(s.input.band().FigureShown());
}

TEST(MouseLeftClick, FailingHostInAChainLeavesTheChainReadyToGoOn) {
    Scene s;
    s.axisReference();
    // With this on, the end of one distance becomes the first end of the next.
    s.host.continuous = true;
    s.enter(10);
    s.click({110, 150});
    // Thrown from the host after the distance has been stored, as the count checked below shows.
    s.host.onUpdateResultLine = [] { throw GeometryError("test"); };
    EXPECT_THROW(s.click({200, 150}), GeometryError);
    EXPECT_EQ(ErrorTrail::instance().lines().back(), "Ik5Disp1MouseUp");
    EXPECT_EQ(ErrorTrail::instance().lines().front(), "SetCalcu");
    s.host.onUpdateResultLine = nullptr;
    ASSERT_EQ(s.doc.Plane.DistanceCount, 1);
    // The chain has already moved on: step 1 with the stored end as first point, so one more click
    // is enough for the second distance.
    EXPECT_EQ(s.doc.OperationStep, 1);
    EXPECT_EQ(s.doc.InputPoints[1], (TDPoint{200, 150}));
    s.click({250, 180});
    ASSERT_EQ(s.doc.Plane.DistanceCount, 2);
    // The two distances are linked in both directions, and the second starts exactly where the
    // first ended.
    EXPECT_EQ(s.doc.Plane.DistanceList[1].Next, 2);
    EXPECT_EQ(s.doc.Plane.DistanceList[2].Prev, 1);
    EXPECT_EQ(s.doc.Plane.DistanceList[2].P1, (TDPoint{200, 150}));
}

}  // namespace
}  // namespace vmd
