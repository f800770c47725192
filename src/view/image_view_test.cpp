/*
 * Drives the picture view through its public calls and real Qt events, then compares what it
 * paints, caches and signals with values worked out in the tests. Paints requested on a shown
 * window arrive through the event loop, so those tests poll for them, while grab() paints at once
 * and needs no waiting. Counters in the painter callbacks and in the view tell a reused layer from
 * a rebuilt one. The tests of large and small pictures render the expected result themselves from
 * the same layout and compare it with the cached copy.
 */
#include "view/image_view.h"

#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "imaging/test_pictures.h"
#include "view/view_layout.h"
#include "view/view_scaler.h"

namespace vmd {
namespace {

using namespace vmd::testing;

// Neighbouring pixels differ in every channel, so a picture drawn one pixel off fails an exact
// comparison. The mask wraps the values: x = 20 gives red 260 & 255 = 4.
QImage Checker(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb((x * 13) & 0xff, (y * 29) & 0xff, (x + y) & 0xff));
    return image;
}

// Waits until the condition holds (paints arrive through the event loop).
template <typename F>
bool WaitFor(F condition, int ms = 2000) {
    // Counts the requested 5 ms pauses, not real time, so slow event handling can make the wait
    // longer than ms. qWait runs the event loop, without which no paint would arrive.
    for (int waited = 0; waited < ms; waited += 5) {
        if (condition()) return true;
        QTest::qWait(5);
    }
    // One more look, for a condition that came true during the last pause.
    return condition();
}

// A shown 320 x 240 view whose painters count their calls: overlayCalls grows when the overlay
// layer is rebuilt, bandCalls with each paint.
class ShownView : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(320, 240);
        view.setOverlayPainter([this](QPainter& p, const ViewMapping& m) {
            ++overlayCalls;
            p.setPen(Qt::red);
            // The line's ends are image points, so it moves with the view; it stays on image row
            // 10, which the pixel tests rely on.
            const TPoint a = ViewFromImage(m, {10, 10}), b = ViewFromImage(m, {40, 10});
            p.drawLine(a.x, a.y, b.x, b.y);
        });
        view.setBandPainter([this](QPainter& p, const ViewMapping&) {
            ++bandCalls;
            // The band square is placed in view pixels and ignores the mapping: at (200, 200) it
            // covers 200 to 203 on both axes.
            p.fillRect(QRect(bandAt, QSize(4, 4)), Qt::yellow);
        });
        view.show();
        // Until the window is exposed no paint events come. A failure here keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // relayout() comes last because setView() only stores values. The scaled copy is built in the
    // next paint, hence the wait; if it times out the test is marked failed, but the caller still
    // runs on.
    void open(const QImage& image, int32_t startX, int32_t startY, double scale) {
        view.setPicture(Picture(image));
        view.setView(startX, startY, scale);
        view.relayout();
        ASSERT_TRUE(WaitFor([&] { return !view.cachedPictureSize().isEmpty(); }));
    }

    ImageView view;
    int overlayCalls = 0;
    int bandCalls = 0;
    QPoint bandAt{200, 200};
};

TEST_F(ShownView, BandUpdatesRepaintWithoutTheOverlayPainter) {
    open(Checker(100, 80), 0, 0, 2);
    // Taken after open(), since showing the window and opening the picture have already caused
    // builds.
    const int overlays = overlayCalls, layouts = view.layoutBuilds();
    ASSERT_GE(overlays, 1);
    for (int i = 0; i < 5; ++i) {
        // Each band paint is awaited before the next request; otherwise Qt could merge several
        // updates into one paint.
        const int bands = bandCalls;
        bandAt = QPoint(200 + i * 10, 200);
        view.updateBand();
        ASSERT_TRUE(WaitFor([&] { return bandCalls > bands; }));
    }
    EXPECT_EQ(overlayCalls, overlays);
    EXPECT_EQ(view.layoutBuilds(), layouts);

    // The three requests below are told apart by their counters: new measurements rebuild the
    // overlay layer alone, while a relayout also makes a new scaled copy.
    view.repaintOverlays();
    ASSERT_TRUE(WaitFor([&] { return overlayCalls == overlays + 1; }));
    EXPECT_EQ(view.layoutBuilds(), layouts);  // the scaled picture is reused

    view.relayout();
    ASSERT_TRUE(WaitFor([&] { return overlayCalls == overlays + 2; }));
    EXPECT_EQ(view.layoutBuilds(), layouts + 1);

    // A resize lays the picture out anew without a call to relayout(), so the overlay painter must
    // run once more.
    view.resize(300, 200);
    ASSERT_TRUE(WaitFor([&] { return overlayCalls == overlays + 3; }));
}

TEST_F(ShownView, SeveralRelayoutsBeforeAPaintBuildOnce) {
    open(Checker(100, 80), 0, 0, 2);
    const int layouts = view.layoutBuilds();
    view.relayout();
    view.relayout();
    view.relayout();
    ASSERT_TRUE(WaitFor([&] { return view.layoutBuilds() > layouts; }));
    // The first build has been seen; this pause gives a wrongly queued second one time to show up
    // in the count.
    QTest::qWait(30);
    EXPECT_EQ(view.layoutBuilds(), layouts + 1);
}

TEST_F(ShownView, PaintsThePictureWhereWtoSPutsItWithOverlaysAndBand) {
    const QImage image = Checker(100, 80);
    open(image, 5, 3, 3);
    // Converted so that pixel() yields opaque values that compare directly with qRgb().
    const QImage shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const ViewMapping m = view.mapping();
    // Rows start at 20, clear of the overlay line on image row 10, so the samples show the bare
    // picture.
    for (int y = 20; y < 60; y += 7)
        for (int x = 6; x < 80; x += 9) {
            const TPoint s = ViewFromImage(m, {double(x), double(y)});
            if (s.x < 0 || s.y < 0 || s.x >= 320 || s.y >= 240) continue;
            ASSERT_EQ(shot.pixel(s.x, s.y), image.pixel(x, y)) << x << "," << y;
        }
    // Image point (20, 10) lies between the line's ends, (10, 10) and (40, 10).
    const TPoint line = ViewFromImage(m, {20, 10});
    EXPECT_EQ(shot.pixel(line.x, line.y), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(201, 201), qRgb(255, 255, 0));

    // Moving the band leaves no trace of it behind.
    bandAt = QPoint(100, 200);
    view.updateBand();
    // The old square's place must show the cached layer again, and (101, 201) lies inside the
    // square's new place.
    const QImage after = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(after.pixel(201, 201), qRgb(255, 255, 0));
    EXPECT_EQ(after.pixel(101, 201), qRgb(255, 255, 0));
}

TEST_F(ShownView, AFittedPictureIsCentredOnANeutralBackground) {
    open(QuadrantImage(400, 100), 1, 1, 0.8);  // 320 x 80 in a 320 x 240 view
    const QImage shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The spare height is split evenly: (240 - 80) / 2 = 80, so the picture covers view rows 80 to
    // 159 and rows 78 and 162 are just outside it.
    const QRgb background = shot.pixel(160, 10);
    EXPECT_EQ(qRed(background), qGreen(background));
    EXPECT_EQ(qGreen(background), qBlue(background));
    EXPECT_EQ(shot.pixel(160, 230), background);
    EXPECT_TRUE(Near(shot.pixel(1, 81), qRgb(255, 0, 0), 2));      // the picture's first column
    EXPECT_TRUE(Near(shot.pixel(318, 158), qRgb(255, 255, 255), 2));  // and its last
    EXPECT_EQ(shot.pixel(160, 78), background);
    EXPECT_EQ(shot.pixel(160, 162), background);
}

TEST_F(ShownView, KeepsOnlyViewSizedCopies) {
    const QImage big = Checker(3000, 2000);
    // At scale 4 the whole picture would take 12000 x 8000 pixels, so the bound below holds only
    // if just the visible part is scaled.
    const double scales[] = {0.1, 0.5, 1, 4};
    for (double scale : scales) {
        SCOPED_TRACE(scale);
        open(big, 100, 100, scale);
        EXPECT_LE(view.cachedPictureSize().width(), view.width());
        EXPECT_LE(view.cachedPictureSize().height(), view.height());
        // Equal addresses mean one shared buffer; constBits() is used because bits() could detach
        // and make a copy.
        EXPECT_EQ(view.picture().image().constBits(), big.constBits());  // shared, not copied
    }
}

TEST_F(ShownView, EndOfPaintReportsTheOriginAfterRebuildsOnly) {
    // Connected before open(), so that the signal of the first rebuild is not missed.
    QSignalSpy spy(&view, &ImageView::endDispImage);
    open(Checker(100, 80), 1, 1, 1);  // fits: centred
    ASSERT_TRUE(WaitFor([&] { return spy.count() >= 1; }));
    const ViewMapping m = view.mapping();
    EXPECT_EQ(spy.last().at(0).toInt(), m.PaintOrigin.x);
    EXPECT_EQ(spy.last().at(1).toInt(), m.PaintOrigin.y);
    // The left margin is 110, and the origin is where pixel StartX = 1 sits, one screen pixel
    // further at scale 1: 111.
    EXPECT_EQ(m.PaintOrigin.x, (320 - 100) / 2 + 1);
    const int count = spy.count();
    view.updateBand();
    QTest::qWait(30);
    EXPECT_EQ(spy.count(), count);
}

TEST(ImageView, ViewValuesChangeWithoutMovingThePaintOrigin) {
    ImageView view;
    view.resize(200, 100);
    view.setPicture(Picture(Checker(100, 80)));
    view.setView(1, 1, 1);
    view.relayout();
    // The view is never shown, so the origin has to be set by relayout() itself and not by a
    // paint.
    const TPoint origin = view.mapping().PaintOrigin;
    view.setView(30, 20, 2.5);
    const ViewMapping m = view.mapping();
    EXPECT_EQ(m.StartX, 30);
    EXPECT_EQ(m.StartY, 20);
    EXPECT_EQ(m.DispScale, 2.5);
    EXPECT_EQ(m.PaintOrigin, origin);
    // At 2.5 the picture measures 250 x 200 and exceeds the 200 x 100 view on both axes, so no
    // centring margin is left.
    view.relayout();
    EXPECT_EQ(view.mapping().PaintOrigin, (TPoint{0, 0}));
}

TEST(ImageView, ForwardsMouseAndWheel) {
    ImageView view;
    view.resize(200, 100);
    int pressed = 0, released = 0, moved = 0, doubled = 0, wheeled = 0;
    QPoint pressAt;
    Qt::KeyboardModifiers pressMods;
    QObject::connect(&view, &ImageView::mousePressed, [&](QMouseEvent* e) {
        ++pressed;
        pressAt = e->position().toPoint();
        pressMods = e->modifiers();
    });
    QObject::connect(&view, &ImageView::mouseReleased, [&](QMouseEvent*) { ++released; });
    QObject::connect(&view, &ImageView::mouseMoved, [&](QMouseEvent*) { ++moved; });
    QObject::connect(&view, &ImageView::mouseDoubleClicked, [&](QMouseEvent*) { ++doubled; });
    QObject::connect(&view, &ImageView::wheelTurned, [&](QWheelEvent*) { ++wheeled; });
    QTest::mousePress(&view, Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 34));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(pressAt, QPoint(12, 34));
    EXPECT_EQ(pressMods, Qt::ShiftModifier);
    QTest::mouseMove(&view, QPoint(50, 60));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    QTest::mouseDClick(&view, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    // mouseDClick sends releases of its own, so only a lower bound is checked; pressed was
    // compared before it could add presses.
    EXPECT_GE(released, 1);
    EXPECT_GE(moved, 1);
    EXPECT_EQ(doubled, 1);

    QWheelEvent wheel(QPointF(20, 30), view.mapToGlobal(QPointF(20, 30)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Cleared first, so that the accepted state checked below must come from the delivery of the
    // event.
    wheel.ignore();
    QCoreApplication::sendEvent(&view, &wheel);
    EXPECT_EQ(wheeled, 1);
    EXPECT_TRUE(wheel.isAccepted());
}

TEST(ImageView, AcceptsDroppedLocalFilesOnly) {
    ImageView view;
    view.resize(200, 100);
    QSignalSpy dropped(&view, &ImageView::fileDropped);
    // Where a web address comes before a local file, the local one is expected.
    struct DropCase {
        QList<QUrl> urls;
        QString expected;  // empty: refused
    } cases[] = {
        {{QUrl::fromLocalFile("/tmp/写真 1.jpg")}, "/tmp/写真 1.jpg"},
        {{QUrl("https://example.org/a.jpg"), QUrl::fromLocalFile("/tmp/b.bmp")}, "/tmp/b.bmp"},
        {{QUrl("https://example.org/a.jpg")}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        dropped.clear();
        QMimeData mime;
        if (!c.urls.isEmpty()) mime.setUrls(c.urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Both events start unaccepted, so an accepted one was accepted by the view.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(&view, &enter);
        EXPECT_EQ(enter.isAccepted(), !c.expected.isEmpty());
        // Sent even after a refused enter, so the drop handler has to filter the addresses by
        // itself.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QCoreApplication::sendEvent(&view, &drop);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(dropped.count(), 0);
        } else {
            ASSERT_EQ(dropped.count(), 1);
            EXPECT_EQ(dropped.first().first().toString(), c.expected);
        }
    }
}

// A large picture zoomed out is drawn first from a halved copy and then, without another
// layout, exactly as the full average gives it; a layout that changes while the exact
// picture is being made gets its own exact picture.
TEST(ImageView, LargePictureZoomedOutIsDrawnCoarseFirstThenExactly) {
    const QImage image = Checker(3000, 2000);
    ImageView view;
    view.resize(700, 500);
    view.setPicture(Picture(image));
    // Without this wait it would depend on the worker's timing whether the coarse picture could be
    // drawn.
    view.waitForHalvedCopies();
    // Renders from the full picture with the layout the view should have used, so both position
    // and pixels must agree.
    const auto expectExact = [&](double scale) {
        const ViewLayout layout = LayOutView(view.size(), image.size(), 1, 1, scale);
        EXPECT_EQ(view.cachedPicture(), RenderPicturePart(image, layout.pictureAt, scale, layout.target)) << scale;
    };
    view.setView(1, 1, 0.2);
    view.relayout();
    view.grab();
    ASSERT_TRUE(view.showsCoarsePicture());
    const ViewLayout coarse = LayOutView(view.size(), image.size(), 1, 1, 0.2);
    // At 0.2 the copy halved twice is used: 750 x 500 pixels drawn at 0.2 * 4 = 0.8 cover the same
    // 600 x 400 target.
    EXPECT_EQ(view.cachedPicture(),
              RenderPicturePart(HalvePicture(HalvePicture(image)), coarse.pictureAt, 0.8, coarse.target));
    const int layouts = view.layoutBuilds();
    view.waitForExactPicture();
    EXPECT_FALSE(view.showsCoarsePicture());
    EXPECT_EQ(view.layoutBuilds(), layouts);
    expectExact(0.2);

    // The 0.15 layout is painted, then replaced without waiting for its exact picture. A late
    // result for 0.15 must not end up in the 0.23 layout.
    view.setView(1, 1, 0.15);
    view.relayout();
    view.grab();
    view.setView(1, 1, 0.23);
    view.relayout();
    view.grab();
    view.waitForExactPicture();
    expectExact(0.23);
}

// Pictures of a few megapixels are averaged at once, as before: no copies, no second pass.
TEST(ImageView, SmallPictureIsAlwaysDrawnExactly) {
    // 1.92 million pixels to average, against 6 million in the test above.
    const QImage image = Checker(1600, 1200);
    ImageView view;
    view.resize(400, 300);
    view.setPicture(Picture(image));
    view.waitForHalvedCopies();
    view.setView(1, 1, 0.25);
    view.relayout();
    view.grab();
    EXPECT_FALSE(view.showsCoarsePicture());
    const ViewLayout layout = LayOutView(view.size(), image.size(), 1, 1, 0.25);
    EXPECT_EQ(view.cachedPicture(), RenderPicturePart(image, layout.pictureAt, 0.25, layout.target));
}

}  // namespace
}  // namespace vmd
