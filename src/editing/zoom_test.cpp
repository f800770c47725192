/*
 * Runs a real ZoomController on a real ImageView and compares the start, scale, saved view, layout
 * count and cursor signals with figures worked out by hand. The fixture supplies a 400 x 300 view;
 * a test opens a plain picture, puts the view in a known state with setView, issues zoom commands
 * and reads the result back. The layout after a wheel turn hangs on a 100 ms timer, so that test
 * waits in real time. The cursor test needs no view and looks at drawn pixels.
 */
#include "editing/zoom.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "editing/zoom_cursors.h"
#include "geometry/calibration.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"

namespace vmd {
namespace {

QImage Plain(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 150));
    return image;
}

// gtest builds a new fixture for each test, so the scale, PrevView, the layout count and any
// leftover wheel angle start from their defaults. The error trail is a singleton that outlives the
// fixture, hence the clearing in SetUp.
class Zoom : public ::testing::Test {
protected:
    void SetUp() override {
        ErrorTrail::instance().clearForTest();
        view.resize(400, 300);
    }
    void open(int width = 2000, int height = 1500) { view.setPicture(Picture(Plain(width, height))); }
    ViewState now() const { return {view.StartX(), view.StartY(), view.DispScale()}; }
    static void ExpectSame(const ViewState& a, const ViewState& b) {
        EXPECT_EQ(a.StartX, b.StartX);
        EXPECT_EQ(a.StartY, b.StartY);
        EXPECT_EQ(a.DispScale, b.DispScale);
    }
    bool trailHas(const std::string& name) const {
        const auto& lines = ErrorTrail::instance().lines();
        return std::find(lines.begin(), lines.end(), name) != lines.end();
    }
    // Hands the event straight to the controller, so the step has been taken when the call
    // returns. A delta of 120 is one notch, and a negative value turns towards the user.
    void wheelAt(QPoint local, int delta) {
        QWheelEvent e(QPointF(local), QPointF(view.mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        zoom.wheel(&e);
    }

    // zoom keeps a reference to view, so view has to be declared first: it is then built before
    // the controller and destroyed after it.
    ImageView view;
    ZoomController zoom{view};
};

struct LimitCase {
    double from;
    bool up;
    double factor;
    double expected;
};

TEST_F(Zoom, ScaleStaysWithinItsLimits) {
    open();
    // The first rows hit the limits: 20 x 2 = 40 is cut to 30, and 0.03 x 0.5 = 0.015 is raised to
    // 0.02. Factors 0 and -3 select the default step.
    const LimitCase cases[] = {
        {20, true, 2, 30},          {29, true, 1.2, 30},       {1, true, 0, 1.2},     {1, true, -3, 1.2},
        {0.03, false, 0.5, 0.02},   {0.021, false, 0.8333333333333334, 0.02},        {1, false, 0, 0.8333333333333334},
        {2, false, 0.5, 1},         {0.5, true, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.up ? " up " : " down ") << c.factor);
        view.setView(100, 100, c.from);
        if (c.up) zoom.zoomInAt({300, 200}, 0, c.factor);
        else zoom.zoomOutAt({300, 200}, 0, c.factor);
        EXPECT_DOUBLE_EQ(view.DispScale(), c.expected);
    }
}

// The steps alternate x 2 and x 5/6, and each point starts from the scale the one before left. The
// scale goes from 1 to 4.63 to 21.4, and the next doubling is cut to 30, so the upper limit is
// covered too.
TEST_F(Zoom, ZoomAtAPointKeepsItOnItsScreenPosition) {
    open();
    view.setView(0, 0, 1);
    view.relayout();
    const TDPoint points[] = {{250, 170}, {1999, 1499}, {0.5, 0.5}, {123.4, 987.6}};
    for (const TDPoint p : points) {
        for (int i = 0; i < 6; ++i) {
            const TPoint before = ViewFromImage(view.mapping(), p);
            if (i % 2 == 0) zoom.zoomInAt(p, 0, 2);
            else zoom.zoomOutAt(p, 0, 0.8333333333333334);
            // One image pixel covers DispScale screen pixels, so the dropped fraction of the start
            // may shift the point that far; the extra 1 covers rounding to whole screen pixels. At
            // scale 2 the allowance is 3.
            const TPoint after = ViewFromImage(view.mapping(), p);
            // Within the truncation of the start to whole image pixels.
            EXPECT_LE(std::abs(after.x - before.x), std::ceil(view.DispScale()) + 1);
            EXPECT_LE(std::abs(after.y - before.y), std::ceil(view.DispScale()) + 1);
        }
    }
}

// After the re-layout, the zoomed point is where it was on every axis on which the picture
// overflows the view; on an axis where it fits the picture is centred.
TEST_F(Zoom, ZoomAtAPointKeepsItAcrossTheChangeOfLayout) {
    struct Case {
        const char* name;
        QSize picture;
        ViewState from;
        TDPoint p;
        double factor;  // > 1 up, < 1 down
    };
    // At 0.4 the 1000 x 500 picture is 400 x 200 and fits. Doubling gives 800 x 400, which
    // overflows both axes; 1.2 gives 480 x 240, which overflows the width only. The last row
    // returns to 400 x 200, where a width equal to the view's counts as fitting.
    const Case cases[] = {
        {"fit to overflow, centre", {1000, 500}, {1, 1, 0.4}, {500, 250}, 2},
        {"fit to overflow, off centre", {1000, 500}, {1, 1, 0.4}, {60, 430}, 2},
        {"fit to overflow on one axis", {1000, 500}, {1, 1, 0.4}, {800, 100}, 1.2},
        {"overflow to overflow", {2000, 1500}, {100, 100, 1}, {300, 200}, 1.2},
        {"overflow to overflow, zoom out", {2000, 1500}, {500, 400, 2}, {700, 520}, 0.8333333333333334},
        {"overflow to fit", {1000, 500}, {100, 50, 0.8}, {400, 300}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setPicture(Picture(Plain(c.picture.width(), c.picture.height())));
        view.setView(c.from.StartX, c.from.StartY, c.from.DispScale);
        view.relayout();
        const TPoint before = ViewFromImage(view.mapping(), c.p);
        if (c.factor > 1) zoom.zoomInAt(c.p, kZoomRelayout, c.factor);
        else zoom.zoomOutAt(c.p, kZoomRelayout, c.factor);
        const TPoint after = ViewFromImage(view.mapping(), c.p);
        const double scale = view.DispScale();
        const int slack = static_cast<int>(std::ceil(scale)) + 1;  // truncation of the start
        const TDPoint centre{c.picture.width() / 2.0, c.picture.height() / 2.0};
        const TPoint shownCentre = ViewFromImage(view.mapping(), centre);
        if (c.picture.width() * scale > view.width()) EXPECT_LE(std::abs(after.x - before.x), slack);
        else EXPECT_LE(std::abs(shownCentre.x - view.width() / 2), slack);
        if (c.picture.height() * scale > view.height()) EXPECT_LE(std::abs(after.y - before.y), slack);
        else EXPECT_LE(std::abs(shownCentre.y - view.height() / 2), slack);
    }
}

// The overlay painter is the probe for repaints. Flags 0 expects no overlay call although grab
// renders the widget, so the count shows what the zoom asked for and not how often the view was
// drawn.
TEST_F(Zoom, FlagsAskForALayoutOrARepaint) {
    open();
    struct {
        int flags;
        int relayouts;
        int overlayRequests;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {3, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        view.setView(0, 0, 1);
        const int relayouts = zoom.relayoutCount();
        int overlays = 0;
        view.setOverlayPainter([&](QPainter&, const ViewMapping&) { ++overlays; });
        view.grab();  // settles the layers
        overlays = 0;
        zoom.zoomInAt({100, 100}, c.flags, 2);
        view.grab();
        EXPECT_EQ(zoom.relayoutCount() - relayouts, c.relayouts);
        EXPECT_EQ(overlays, c.overlayRequests);
    }
}

// The fit is the smaller of the two side ratios: 800 x 450 gives min(0.5, 0.667) = 0.5. For 2000 x
// 1500 in 100 x 100 it would be 0.05, so the floor of 0.1 applies. A small picture is enlarged:
// 100 x 100 gets 3.
TEST_F(Zoom, ZoomAllFitsTheWholePictureButNotBelowATenth) {
    struct {
        QSize picture;
        QSize viewSize;
        double expected;
    } cases[] = {{{800, 450}, {400, 300}, 0.5}, {{300, 600}, {400, 300}, 0.5}, {{100, 100}, {400, 300}, 3},
                 {{2000, 1500}, {100, 100}, 0.1}, {{6000, 4000}, {800, 600}, 800.0 / 6000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture.width());
        view.resize(c.viewSize);
        open(c.picture.width(), c.picture.height());
        view.setView(77, 66, 2.5);
        const int relayouts = zoom.relayoutCount();
        zoom.ZoomAll();
        ExpectSame(now(), {1, 1, c.expected});
        ExpectSame(zoom.PrevView(), {77, 66, 2.5});
        EXPECT_EQ(zoom.relayoutCount(), relayouts + 1);
    }
}

// ZoomPre does not store the view it leaves, so there is one step of history and no toggling
// between two views.
TEST_F(Zoom, ZoomPreGoesBackOneViewOnly) {
    open();
    view.setView(10, 20, 1.5);
    zoom.ZoomWindow({100, 100}, {300, 200});  // saves (10, 20, 1.5)
    const ViewState window = now();
    ExpectSame(window, {100, 100, 2});
    zoom.ZoomAll();  // saves the window's view
    zoom.ZoomPre();
    ExpectSame(now(), window);
    zoom.ZoomPre();
    ExpectSame(now(), window);  // not back to (10, 20, 1.5)
    ExpectSame(zoom.PrevView(), window);
}

TEST_F(Zoom, OneToOneKeepsTheStartAndSavesTheView) {
    open();
    view.setView(40, 50, 0.3);
    zoom.zoomActualSize();
    ExpectSame(now(), {40, 50, 1});
    ExpectSame(zoom.PrevView(), {40, 50, 0.3});
}

TEST_F(Zoom, ZoomWindowScalesToTheRectangle) {
    open();
    // The corners may come in either order; the start is the upper left one with its fraction
    // dropped, so 10.9 becomes 10. The tiny rectangle is 0.6 x 0.5, whose ratios of about 667 and
    // 600 are cut to 30.
    struct {
        TDPoint a, b;
        ViewState expected;
    } cases[] = {
        {{300, 200}, {100, 100}, {100, 100, 2}},       // the smaller of 400/200 and 300/100
        {{10.9, 20.7}, {11.5, 21.2}, {10, 20, 30}},    // a tiny rectangle: the largest scale
        {{1900, 1400}, {100, 100}, {100, 100, 400.0 / 1800}},
    };
    for (const auto& c : cases) {
        view.setView(5, 6, 0.7);
        zoom.ZoomWindow(c.a, c.b);
        ExpectSame(now(), c.expected);
        ExpectSame(zoom.PrevView(), {5, 6, 0.7});
    }
}

// An ignored gesture must leave PrevView alone as well, or a later ZoomPre would show the wrong
// view. The empty braces are the default state (0, 0, 1).
TEST_F(Zoom, StraightGesturesAndNoPictureChangeNothing) {
    open();
    view.setView(5, 6, 0.7);
    const int relayouts = zoom.relayoutCount();
    zoom.ZoomWindow({100, 100}, {300, 100});  // zero height
    zoom.ZoomWindow({100, 100}, {100, 300});  // zero width
    zoom.ZoomWindow({100, 100}, {100, 100});
    ExpectSame(now(), {5, 6, 0.7});
    ExpectSame(zoom.PrevView(), {});
    EXPECT_EQ(zoom.relayoutCount(), relayouts);

    view.setPicture(Picture());
    zoom.ZoomAll();
    zoom.ZoomPre();
    zoom.ZoomWindow({0, 0}, {100, 100});
    ExpectSame(now(), {5, 6, 0.7});
    ExpectSame(zoom.PrevView(), {});
    EXPECT_EQ(zoom.relayoutCount(), relayouts);
}

// The rectangle itself is an ordinary 100 x 100, but a start of 1e12 does not fit in 32 bits. The
// view and PrevView must both survive the failure.
TEST_F(Zoom, FailuresLeaveTheirNamesOnTheErrorTrail) {
    open();
    view.setView(0, 0, 1);
    EXPECT_THROW(zoom.ZoomWindow({1e12, 0}, {1e12 + 100, 100}), RangeError);
    EXPECT_TRUE(trailHas("ZoomWindow"));
    ExpectSame(now(), {0, 0, 1});  // nothing changed by the failed command
    ExpectSame(zoom.PrevView(), {});
    EXPECT_THROW(zoom.zoomInAt({1e12, 0}, 0, 2), RangeError);
    EXPECT_TRUE(trailHas("fncZoomUp"));
}

TEST_F(Zoom, QuickWheelStepsZoomAtTheMouseAndLayOutOnceAtRest) {
    open();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setView(300, 200, 1);
    view.relayout();
    QSignalSpy cursors(&zoom, &ZoomController::cursorChanged);
    const QPoint mouse(137, 91);
    const TDPoint target = ImageFromView(view.mapping(), {mouse.x(), mouse.y()});
    const int relayouts = zoom.relayoutCount();
    double expected = 1;
    for (int i = 0; i < 5; ++i) {
        const TDPoint before = ImageFromView(view.mapping(), {mouse.x(), mouse.y()});
        wheelAt(mouse, -120);  // towards the user
        expected *= 1.2;
        const TDPoint after = ImageFromView(view.mapping(), {mouse.x(), mouse.y()});
        // A step may move the point by the dropped fraction of the start, less than one image
        // pixel; five steps add up to less than 5, the allowance used below.
        EXPECT_LT(std::abs(after.x - before.x), 1.0);
        EXPECT_LT(std::abs(after.y - before.y), 1.0);
        EXPECT_EQ(zoom.relayoutCount(), relayouts);  // nothing laid out while the wheel turns
    }
    EXPECT_DOUBLE_EQ(view.DispScale(), expected);
    EXPECT_NEAR(view.DispScale(), 2.48832, 1e-12);
    const TDPoint end = ImageFromView(view.mapping(), {mouse.x(), mouse.y()});
    EXPECT_LT(std::abs(end.x - target.x), 5.0);
    EXPECT_TRUE(zoom.ZoomTimer().isActive());
    EXPECT_EQ(zoom.ZoomTimer().interval(), 100);
    ASSERT_EQ(cursors.count(), 5);
    EXPECT_EQ(cursors.last().first().toInt(), kCursorZoomIn);

    // The wait is longer than the 100 ms interval, so the deferred layout has run; the second wait
    // shows that the timer does not fire again by itself.
    QTest::qWait(150);
    EXPECT_EQ(zoom.relayoutCount(), relayouts + 1);
    QTest::qWait(150);
    EXPECT_EQ(zoom.relayoutCount(), relayouts + 1);
    EXPECT_EQ(cursors.last().first().toInt(), kCursorDefault);
}

// A half notch of -60 changes nothing until a second one completes 120. The scale goes from 1 to
// 0.8333, back to 1 after both halves, and to 1.2^3 = 1.728 after -360.
TEST_F(Zoom, WheelAwayZoomsOutAndPartNotchesAddUp) {
    open();
    view.setView(300, 200, 1);
    QSignalSpy cursors(&zoom, &ZoomController::cursorChanged);
    wheelAt({50, 50}, 120);
    EXPECT_DOUBLE_EQ(view.DispScale(), 0.8333333333333334);
    EXPECT_EQ(cursors.last().first().toInt(), kCursorZoomOut);
    wheelAt({50, 50}, -60);
    EXPECT_DOUBLE_EQ(view.DispScale(), 0.8333333333333334);
    wheelAt({50, 50}, -60);
    EXPECT_DOUBLE_EQ(view.DispScale(), 0.8333333333333334 * 1.2);
    wheelAt({50, 50}, -360);  // three notches at once
    EXPECT_NEAR(view.DispScale(), 0.8333333333333334 * std::pow(1.2, 4), 1e-12);
}

TEST(ZoomCursors, AreMagnifiersWithTheHotSpotInTheLens) {
    const QCursor& in = ZoomInCursor();
    const QCursor& out = ZoomOutCursor();
    EXPECT_EQ(in.shape(), Qt::BitmapCursor);
    EXPECT_FALSE(in.pixmap().isNull());
    EXPECT_EQ(in.hotSpot(), QPoint(12, 12));
    EXPECT_EQ(out.hotSpot(), QPoint(12, 12));
    // Pixel (12, 8) lies on the vertical stroke of the plus, which runs from y = 7 to y = 17 at x
    // = 12.
    const QImage a = in.pixmap().toImage(), b = out.pixmap().toImage();
    // The plus has a vertical stroke the minus lacks.
    EXPECT_GT(qAlpha(a.pixel(12, 8)), 200);
    EXPECT_EQ(qGray(a.pixel(12, 8)) < 60, true);
    EXPECT_NE(a, b);
    EXPECT_EQ(qAlpha(a.pixel(31, 0)), 0);  // transparent outside the magnifier
}

}  // namespace
}  // namespace vmd
