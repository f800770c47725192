// 表示 → 角に吸着 through the real window: the clicks of a reference rectangle go to the
// picture's corners, other points only when asked, SHIFT and the keys place exactly, the
// loupe marks where the point will go, and the choice outlives a restart.
#include <QAction>
#include <QTest>
#include <cmath>

#include "app/controllers/corner_snap_controller.h"
#include "app/wall_test_fixture.h"
#include "editing/keyboard_placement.h"
#include "geometry/ufunc.h"
#include "imaging/test_wall_picture.h"
#include "view/loupe.h"

namespace vmd {
namespace {

using testing::WallPicture;

class CornerSnapOnWall : public WallFixture {
protected:
    WallPicture scene{1800, 1200};

    // The synthetic wall in a shown window, with the corner snap as it starts.
    MainWindow& openScene() {
        MainWindow& w = start(true);
        w.resize(1200, 900);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QString path = pictures.filePath(QStringLiteral("scene.bmp"));
        EXPECT_TRUE(scene.Render().save(path, "BMP"));
        w.LoadFile(path);
        EXPECT_TRUE(w.hasPicture());
        view().grab();
        return w;
    }

    TDPoint corner(TDPoint wall) const { return scene.Image(wall); }
    // A click a little off the corner, as a hand gives it: the view pixel 2 right and 1 up.
    QPoint nearPixel(TDPoint p) { return at(p) + QPoint(2, -1); }
    void clickNear(TDPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(&view(), Qt::LeftButton, mods, nearPixel(p));
    }

    static double Off(TDPoint a, TDPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

    // The number of pixels in the loupe's box of the snap mark's colour.
    int markPixels() {
        const QImage shot = view().grab().toImage();
        const QRect box = Loupe::Placement(view().size(), window->keyboardPlacement().pointer());
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (shot.pixelColor(x, y) == QColor(255, 140, 0)) ++n;
        return n;
    }
};

TEST_F(CornerSnapOnWall, TheReferenceCornersSnapByDefaultOtherPointsWhenAsked) {
    MainWindow& w = openScene();
    EXPECT_TRUE(w.action(QStringLiteral("cornerSnapReference"))->isChecked()) << "the default";
    const std::array<TDPoint, 4> wall = WallPicture::kReference.Corners();
    trigger("setReference");
    std::vector<TDPoint> truth;
    for (TDPoint c : wall) {
        truth.push_back(corner(c));
        clickNear(truth.back());
    }
    ASSERT_EQ(doc().base().BaseState, 1);
    for (const TDPoint& t : truth) {
        double nearest = 1e9;
        for (int i = 1; i <= 4; ++i) nearest = std::min(nearest, Off(doc().base().BasePoint[i], t));
        EXPECT_LT(nearest, 0.3) << "a reference corner within a third of a pixel of the truth";
        const TDPoint clicked = imagePoint(nearPixel(t));
        EXPECT_GT(Off(clicked, t), 1.0) << "the click itself was off";
    }
    // Stored as every click is: 4 decimals.
    const TDPoint b = doc().base().BasePoint[1];
    EXPECT_EQ(b.x, RoundTo4Decimals(b.x));
    EXPECT_EQ(b.y, RoundTo4Decimals(b.y));

    // A distance is placed where it is clicked...
    const TDPoint a = corner({WallPicture::kWindow.left, WallPicture::kWindow.top});
    const TDPoint e = corner({WallPicture::kWindow.right, WallPicture::kWindow.top});
    trigger("measureDistance");
    clickNear(a);
    clickNear(e);
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().Plane.DistanceList[1].P1, imagePoint(nearPixel(a)));
    EXPECT_EQ(doc().Plane.DistanceList[1].P2, imagePoint(nearPixel(e)));
    // ...and snapped too when every point is asked for; SHIFT still places it on the
    // plane's horizontal, no corner.
    trigger("cornerSnapEveryPoint");
    trigger("measureDistance");
    clickNear(a);
    clickNear(e);
    ASSERT_EQ(doc().Plane.DistanceCount, 2);
    EXPECT_LT(Off(doc().Plane.DistanceList[2].P1, a), 0.3);
    EXPECT_LT(Off(doc().Plane.DistanceList[2].P2, e), 0.3);
    trigger("measureDistance");
    clickNear(a);
    clickNear(e, Qt::ShiftModifier);
    ASSERT_EQ(doc().Plane.DistanceCount, 3);
    EXPECT_LT(Off(doc().Plane.DistanceList[3].P1, a), 0.3);
    EXPECT_GT(Off(doc().Plane.DistanceList[3].P2, e), 0.5);
}

TEST_F(CornerSnapOnWall, NeverLeavesEveryClickWhereItIs) {
    MainWindow& w = openScene();
    trigger("cornerSnapNever");
    EXPECT_TRUE(w.action(QStringLiteral("cornerSnapNever"))->isChecked());
    trigger("setReference");
    const TDPoint t = corner({WallPicture::kReference.left, WallPicture::kReference.top});
    clickNear(t);
    ASSERT_EQ(doc().OperationStep, 1);
    EXPECT_EQ(doc().InputPoints[1], imagePoint(nearPixel(t)));
}

// The loupe marks the snapped point before the click; the keys move on from it and place
// exactly where they stop.
TEST_F(CornerSnapOnWall, TheLoupeMarksTheSnapAndTheKeysMoveOnFromIt) {
    MainWindow& w = openScene();
    trigger("setReference");
    const TDPoint t = corner({WallPicture::kReference.left, WallPicture::kReference.top});
    QTest::mouseMove(&view(), nearPixel(t));
    EXPECT_GT(markPixels(), 10) << "the ring where the point will go";
    ASSERT_TRUE(w.loupe().shown());
    const std::optional<TDPoint> snapped = w.cornerSnap().snapAt(imagePoint(nearPixel(t)), view().mapping().DispScale);
    ASSERT_TRUE(snapped.has_value());

    QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_EQ(w.keyboardPlacement().pointer(), at(*snapped) + QPoint(1, 0)) << "from the snapped point";
    EXPECT_EQ(markPixels(), 0) << "the keys place exactly: nothing to mark";
    QTest::keyClick(&view(), Qt::Key_Space);
    ASSERT_EQ(doc().OperationStep, 1);
    EXPECT_EQ(doc().InputPoints[1], imagePoint(at(*snapped) + QPoint(1, 0)));

    // Away from any corner nothing is marked.
    QTest::mouseMove(&view(), at(corner(WallPicture::kBareWall)));
    EXPECT_EQ(markPixels(), 0);
}

TEST_F(CornerSnapOnWall, TheChoiceIsKeptAcrossARestart) {
    MainWindow& first = start(true);
    first.action(QStringLiteral("cornerSnapEveryPoint"))->trigger();
    first.close();
    MainWindow& again = start(true);
    EXPECT_TRUE(again.action(QStringLiteral("cornerSnapEveryPoint"))->isChecked());
    EXPECT_EQ(again.settings().CornerSnap, kCornerSnapEveryPoint);
}

}  // namespace
}  // namespace vmd
