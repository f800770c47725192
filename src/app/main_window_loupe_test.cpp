// The loupe and keyboard placement on the real window: what the loupe shows, when it
// shows, that turning it off is kept, and points placed with the arrow keys and Space.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/status_bar.h"
#include "app/measure_list_panel.h"
#include "app/wall_test_fixture.h"
#include "editing/keyboard_placement.h"
#include "editing/pointer_input.h"
#include "view/loupe.h"

namespace vmd {
namespace {

class LoupeOnWall : public WallFixture {
protected:
    // Moves the keyboard's pointer onto a view pixel with the arrow keys, by tens with
    // SHIFT, then by ones.
    void walkTo(QPoint target) {
        const auto walk = [this](int distance, Qt::Key less, Qt::Key more) {
            const Qt::Key k = distance < 0 ? less : more;
            for (int i = 0; i < std::abs(distance) / 10; ++i) key(k, Qt::ShiftModifier);
            for (int i = 0; i < std::abs(distance) % 10; ++i) key(k);
        };
        const QPoint from = window->keyboardPlacement().pointer();
        walk(target.x() - from.x(), Qt::Key_Left, Qt::Key_Right);
        walk(target.y() - from.y(), Qt::Key_Up, Qt::Key_Down);
        ASSERT_EQ(window->keyboardPlacement().pointer(), target);
    }
    QWidget* focused() { return QApplication::focusWidget(); }
};

// The picture pixel that holds image point p.
QRgb PixelAt(const QImage& picture, TDPoint p) { return picture.pixel(int(std::floor(p.x)), int(std::floor(p.y))); }

TEST_F(LoupeOnWall, ShowsThePixelUnderThePointerMagnifiedOnlyWhileAPointIsAwaited) {
    MainWindow& w = openWall();
    referenceOnDoor();
    trigger("zoomActualSize");
    trigger("measureDistance");
    // Inside the door, away from the lines the loupe draws over the picture.
    const TDPoint aim{700.4, 640.7};
    moveTo(aim);
    const QImage placing = view().grab().toImage();
    ASSERT_TRUE(w.loupe().shown());
    const QPoint pointer = at(aim);
    const QRect box = Loupe::Placement(view().size(), pointer);
    EXPECT_FALSE(box.contains(pointer));
    const TDPoint p = imagePoint(pointer);
    const QImage& picture = view().picture().image();
    const double m = Loupe::Magnification(view().DispScale());
    ASSERT_EQ(m, 4);
    const QPoint centre = box.topLeft() + QPoint(Loupe::kRadius, Loupe::kRadius);
    EXPECT_EQ(placing.pixel(centre), PixelAt(picture, p));
    // Away from the crosshair and the lines drawn over the picture: every picture pixel
    // spans four loupe pixels.
    for (int k = -12; k <= 12; ++k) {
        if (k == 0) continue;  // the crosshair
        const QPoint u = centre + QPoint(k, 30);
        EXPECT_EQ(placing.pixel(u), PixelAt(picture, {p.x + k / m, p.y + 30 / m})) << k;
    }

    // Without a point awaited the view shows the picture there, as before the mode.
    w.setMode(Mode::Idle);
    moveTo(aim);
    const QImage idle = view().grab().toImage();
    EXPECT_FALSE(w.loupe().shown());
    EXPECT_NE(idle.copy(box), placing.copy(box));
    trigger("showLoupe");  // off: placing a point shows no loupe either
    trigger("measureDistance");
    moveTo(aim);
    EXPECT_EQ(view().grab().toImage().copy(box), idle.copy(box));
    EXPECT_FALSE(w.loupe().shown());
}

TEST_F(LoupeOnWall, LoupeOffAndListOnAreKeptAcrossARestart) {
    MainWindow& first = start();
    EXPECT_TRUE(first.action(QStringLiteral("showLoupe"))->isChecked()) << "on by default";
    EXPECT_FALSE(first.action(QStringLiteral("showMeasureList"))->isChecked()) << "off by default";
    first.action(QStringLiteral("showLoupe"))->trigger();
    first.action(QStringLiteral("showMeasureList"))->trigger();
    first.close();

    MainWindow& again = start();
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_FALSE(again.action(QStringLiteral("showLoupe"))->isChecked());
    EXPECT_FALSE(again.loupe().enabled());
    EXPECT_TRUE(again.action(QStringLiteral("showMeasureList"))->isChecked());
    EXPECT_TRUE(again.measureList().isVisible());
}

// From a known pointer position the keys move the pointer by screen pixels; Space clicks.
TEST_F(LoupeOnWall, ArrowKeysMoveByOneScreenPixelShiftByTenAndSpaceClicks) {
    MainWindow& w = openWall();
    referenceOnDoor();
    trigger("measureDistance");
    click(kWindow[0]);
    const QPoint start = at(kWindow[1]);
    QTest::mouseMove(&view(), start);
    for (int i = 0; i < 3; ++i) QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_EQ(w.keyboardPlacement().pointer(), start + QPoint(3, 0));
    EXPECT_EQ(w.pointer().band().LastTracePoint(), imagePoint(start + QPoint(3, 0))) << "the band follows";
    QTest::keyClick(&view(), Qt::Key_Space);
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().Plane.DistanceList[1].P2, imagePoint(start + QPoint(3, 0)));

    // The next distance: its first end ten pixels further right and one up.
    QTest::keyClick(&view(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view(), Qt::Key_Up);
    QTest::keyClick(&view(), Qt::Key_Space);
    EXPECT_EQ(doc().OperationStep, 1);
    EXPECT_EQ(doc().InputPoints[1], imagePoint(start + QPoint(13, -1)));

    // Without a point awaited the keys are left alone.
    w.setMode(Mode::Idle);
    QTest::keyClick(&view(), Qt::Key_Left);
    EXPECT_EQ(w.keyboardPlacement().pointer(), start + QPoint(13, -1));
}

// Entering a mode gives the picture the keyboard: the whole reference is placed with the
// keys and its width and height typed next, the mouse never touched.
TEST_F(LoupeOnWall, TheReferenceIsPlacedWithTheKeysAndItsSizeTypedNext) {
    MainWindow& w = openActiveWall();
    trigger("setReference");
    ASSERT_EQ(focused(), &view());
    EXPECT_TRUE(w.statusBarPanels().panel(2)->text().endsWith(QStringLiteral("矢印キーで移動・Spaceで決定）")));
    // The pointer was at the menu: the first key brings it to the middle and places nothing.
    key(Qt::Key_Space);
    EXPECT_EQ(doc().OperationStep, 0);
    EXPECT_EQ(w.keyboardPlacement().pointer(), QPoint(view().width() / 2, view().height() / 2));

    std::vector<TDPoint> placed;
    for (const TDPoint& corner : kDoor) {
        walkTo(at(corner));
        placed.push_back(imagePoint(at(corner)));
        key(Qt::Key_Space);
    }
    ASSERT_EQ(doc().base().BaseState, 1);
    for (const TDPoint& p : placed) {
        const TDPoint* corners = doc().base().BasePoint;
        EXPECT_NE(std::find(corners + 1, corners + 5, p), corners + 5) << p.x << ", " << p.y;
    }
    // W is typed next, over the old width; Tab leads on to H.
    ASSERT_EQ(focused(), w.headerBar().widthBox());
    typeKeys(QStringLiteral("900"));
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), w.headerBar().heightBox());
    key(Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("1800"));
    key(Qt::Key_Return);
    EXPECT_EQ(doc().WidthText, "900");
    EXPECT_EQ(doc().HeightText, "1800");
}

TEST_F(LoupeOnWall, EveryModeThatAwaitsAPointGivesThePictureTheKeyboard) {
    MainWindow& w = openActiveWall();
    referenceOnDoor();
    trigger("measureDistance");
    click(kWindow[0]);
    click(kWindow[1]);
    trigger("addArea");
    click({620, 560});
    click({830, 950});
    QLineEdit* box = w.headerBar().heightBox();
    for (const char* command : {"setBaseLineW", "setMeasurementBase", "adjustReference", "measureDistance",
                                "deleteDistance", "addArea", "adjustArea", "imageRange"}) {
        SCOPED_TRACE(command);
        box->setFocus();
        ASSERT_EQ(focused(), box);
        trigger(command);
        EXPECT_EQ(focused(), &view());
    }
    // Zooming at a point places nothing: the keyboard stays where it was.
    box->setFocus();
    trigger("zoomIn");
    EXPECT_EQ(focused(), box);
}

// The loupe and the list are switched with keys of their own, shown in the menu.
TEST_F(LoupeOnWall, TheLoupeAndTheListHaveKeysOfTheirOwn) {
    MainWindow& w = openActiveWall();
    EXPECT_EQ(w.action(QStringLiteral("showLoupe"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_EQ(w.action(QStringLiteral("showMeasureList"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(w.measureList().isVisible());
    key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(w.loupe().enabled());
    key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(w.loupe().enabled());
}

}  // namespace
}  // namespace vmd
