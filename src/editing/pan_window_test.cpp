/*
 * Runs the pan window against a real ImageView of 400 x 300 pixels and checks its visibility,
 * size, drawing and mouse handling. Most tests call open() for a 2000 x 1500 picture and then ask
 * for overview size 200, which makes the window 200 x 150. Mouse positions are in window pixels
 * and the expected view starts in image pixels, ten times as large.
 */
#include "editing/pan_window.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "view/image_view.h"

namespace vmd {
namespace {

// Blue on the left and yellow on the right, so one sample from each side proves that the overview
// holds the whole width.
QImage TwoHalves(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 200));
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x) image.setPixel(x, y, qRgb(230, 230, 0));
    return image;
}

class Pan : public ::testing::Test {
protected:
    void SetUp() override {
        // The trail is shared by the whole process; entries left by another test would upset the
        // count of error lines.
        ErrorTrail::instance().clearForTest();
        view.resize(400, 300);
    }
    void open() {
        view.setPicture(Picture(TwoHalves(2000, 1500)));
        view.setView(500, 400, 1);
        view.relayout();
    }
    static void ExpectRect(const QRectF& r, const QRectF& expected) {
        EXPECT_NEAR(r.left(), expected.left(), 0.01);
        EXPECT_NEAR(r.top(), expected.top(), 0.01);
        EXPECT_NEAR(r.width(), expected.width(), 0.01);
        EXPECT_NEAR(r.height(), expected.height(), 0.01);
    }

    // Declared before pan, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    ImageView view;
    PanWindow pan{view};
};

TEST_F(Pan, IsAFramelessToolWindow) {
    EXPECT_TRUE(pan.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(pan.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(pan.isWindow());
}

TEST_F(Pan, SetPanWindowShowsItWithThePictureOnly) {
    updatePanWindow(pan, true, 200);
    EXPECT_FALSE(pan.isVisible());  // no picture yet
    open();
    EXPECT_TRUE(pan.isVisible());
    EXPECT_EQ(pan.size(), QSize(200, 150));
    updatePanWindow(pan, false, 200);
    EXPECT_FALSE(pan.isVisible());
    updatePanWindow(pan, true, 100);
    EXPECT_TRUE(pan.isVisible());
    EXPECT_EQ(pan.size(), QSize(100, 75));
    view.setPicture(Picture());
    EXPECT_FALSE(pan.isVisible());
}

TEST_F(Pan, SizesOutsideSixteenBitsAreRangeErrors) {
    open();
    updatePanWindow(pan, true, 300);
    // The first value past each end of the range, and 2^40, whose low 32 bits are zero and would
    // look valid if narrowed to int before the check.
    const int64_t bad[] = {32768, -32769, int64_t(1) << 40};
    for (int64_t pixels : bad) {
        EXPECT_THROW(updatePanWindow(pan, true, pixels), RangeError);
        EXPECT_EQ(pan.overviewSize(), 300);
    }
    const auto& trail = ErrorTrail::instance().lines();
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "SetPanWindow"), 3);
    updatePanWindow(pan, false, 1 << 20);  // the size only matters when the window shows
    EXPECT_FALSE(pan.isVisible());
    updatePanWindow(pan, true, -5);  // a silly size still gives a usable window
    EXPECT_GE(pan.width(), 16);
}

TEST_F(Pan, ShowsTheWholePictureAndTheViewFrameFollowingTheView) {
    open();
    updatePanWindow(pan, true, 200);  // 1 overview pixel = 10 image pixels
    // The view starts at (500, 400) and shows 400 x 300 image pixels at scale 1; each number times
    // 0.1 gives the frame.
    ExpectRect(pan.viewRect(), {50, 40, 40, 30});
    const QImage shot = pan.grab().toImage();
    // Both samples lie outside the frame, at image columns of about 200 and 1800, one in each
    // half.
    EXPECT_EQ(shot.pixel(20, 100), qRgb(0, 0, 200));
    EXPECT_EQ(shot.pixel(180, 100), qRgb(230, 230, 0));
    EXPECT_EQ(shot.pixel(50, 55), qRgb(255, 0, 0));  // the frame's left edge
    // Scale 2 halves the visible part to 200 x 150 image pixels, so the frame shrinks to 20 x 15.
    view.setView(1000, 0, 2);
    view.relayout();
    // Zoomed in, pixel 1000 is centred on the view's first pixel: the edge is a quarter pixel in.
    ExpectRect(pan.viewRect(), {100.025, 0.025, 20, 15});
}

TEST_F(Pan, DraggingTheFramePansTheView) {
    open();
    updatePanWindow(pan, true, 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pan));
    int relayouts = 0;
    QObject::connect(&view, &ImageView::laidOut, [&] { ++relayouts; });
    // This is the frame's centre, so the press moves nothing and stores the offset (20, 15). The
    // move to (90, 65) then puts the corner at (70, 50), 20 right and 10 down, or 200 and 100
    // image pixels.
    QTest::mousePress(&pan, Qt::LeftButton, Qt::NoModifier, QPoint(70, 55));
    QTest::mouseMove(&pan, QPoint(90, 65));
    EXPECT_EQ(view.StartX(), 700);
    EXPECT_EQ(view.StartY(), 500);
    EXPECT_EQ(view.DispScale(), 1);
    EXPECT_GE(relayouts, 1);
    // The corner stops at 200 - 40 = 160 and 150 - 30 = 120, which are 1600 and 1200 in the image.
    QTest::mouseMove(&pan, QPoint(400, 400));  // far beyond: the frame stops at the edge
    EXPECT_EQ(view.StartX(), 1600);
    EXPECT_EQ(view.StartY(), 1200);
    QTest::mouseRelease(&pan, Qt::LeftButton, Qt::NoModifier, QPoint(400, 400));
    QTest::mouseMove(&pan, QPoint(20, 20));  // no button: no panning
    EXPECT_EQ(view.StartX(), 1600);
}

TEST_F(Pan, PressingBesideTheFrameCentresItThere) {
    open();
    updatePanWindow(pan, true, 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pan));
    // Outside the frame at (50, 40), so it jumps: the corner goes to 150 - 20 = 130 and 100 - 15 =
    // 85.
    QTest::mousePress(&pan, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    QTest::mouseRelease(&pan, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    ExpectRect(pan.viewRect(), {130, 85, 40, 30});
}

TEST_F(Pan, AWhollyVisibleAxisDoesNotPan) {
    open();
    view.setView(1, 1, 0.2);  // 400 x 300: the whole picture shows
    view.relayout();
    updatePanWindow(pan, true, 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pan));
    QTest::mousePress(&pan, Qt::LeftButton, Qt::NoModifier, QPoint(100, 75));
    QTest::mouseMove(&pan, QPoint(150, 120));
    EXPECT_EQ(view.StartX(), 1);
    EXPECT_EQ(view.StartY(), 1);
}

}  // namespace
}  // namespace vmd
