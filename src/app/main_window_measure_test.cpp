// Measuring on the sample wall with real mouse and key events on the real window: the
// door as reference, distances single and chained, polygon and rectangle areas, SHIFT,
// the zoom gesture, groups and adjusting a reference corner.
#include <QCheckBox>
#include <QMouseEvent>
#include <QLabel>

#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "app/wall_test_fixture.h"
#include "dialogs/slant_dialog.h"
#include "editing/pointer_input.h"
#include "geometry/measure.h"
#include "geometry/ufunc.h"

namespace vmd {
namespace {

using MeasureOnWall = WallFixture;

// Builds the expected texts with no decimals and the Japanese number format, so a different
// rounding or digit grouping on the result line makes the comparison fail.
std::string Number(double v) { return FormatNumber(v, 0, RegionalFormats::Japanese()); }

// The expected text is built from the length CalcuDistance returns for the stored distance, so the
// display is checked against the geometry. The fixed 900 and 1200 then check the geometry against
// the picture.
TEST_F(MeasureOnWall, DoorAsReferenceThenADistanceShowsTheLengthOfTheGeometryCore) {
    MainWindow& w = openWall();
    referenceOnDoor();
    EXPECT_EQ(doc().ModeCode, 0);

    trigger("measureDistance");
    click(kDoor[0]);
    click(kDoor[1]);
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    TDistanceValue v;
    // Distances are numbered from 1, so after the first pair of clicks the count is also the
    // number of the newest one.
    CalcuDistance(doc().measure(), 1, v);
    EXPECT_NEAR(v.Length, 900, 10) << "the door's own width";
    const QString info = w.headerBar().resultLine()->text();
    EXPECT_TRUE(info.startsWith(QString::fromStdString("長さ=" + Number(v.Length) + "㎜"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QString::fromStdString("[距離=" + Number(v.Length) + "㎜"))) << info.toStdString();
    EXPECT_EQ(doc().Changed, 1);

    // The window beside the door, measured with the door as reference.
    click(kWindow[0]);
    click(kWindow[1]);
    // No command was triggered in between: the mode stays on after a stored distance, so two more
    // clicks made distance 2.
    CalcuDistance(doc().measure(), 2, v);
    EXPECT_NEAR(v.Length, 1200, 15);
    EXPECT_TRUE(w.headerBar().resultLine()->text().contains(QString::fromStdString("[距離=" + Number(v.Length))));
}

TEST_F(MeasureOnWall, TypingALengthRepaintsTheValuesOnThePicture) {
    MainWindow& w = openWall();
    referenceOnDoor();
    trigger("measureDistance");
    click(kWindow[0]);
    click(kWindow[1]);
    // Painting here uses up the rebuild the clicks called for. Without it, the higher count below
    // could come from the clicks and not from the typed width.
    view().grab();
    // Measuring has already set the flag, so it is cleared to let the 1 below prove that typing
    // sets it too.
    doc().Changed = 0;
    const int builds = view().overlayBuilds();
    type(w.headerBar().widthBox(), QStringLiteral("1000"));
    view().grab();
    EXPECT_GT(view().overlayBuilds(), builds) << "the labels are drawn anew with the new width";
    EXPECT_EQ(doc().Changed, 1);
}

TEST_F(MeasureOnWall, QuickSecondClickThatArrivesAsADoubleClickIsAClickToo) {
    openWall();
    referenceOnDoor();
    trigger("measureDistance");
    click(kWindow[0]);
    const QPoint b = at(kWindow[1]);
    // Press and release are sent by hand so that the double click below can hit exactly the same
    // view pixel b.
    QTest::mousePress(&view(), Qt::LeftButton, Qt::NoModifier, b);
    QTest::mouseRelease(&view(), Qt::LeftButton, Qt::NoModifier, b);
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    // The distance is finished and the step is back at 0, so the next press has to open a new
    // distance, although it falls on the end of the old one.
    ASSERT_EQ(doc().OperationStep, 0);
    // The platform reports the second press of a double click as the double click itself.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(b), QPointF(view().mapToGlobal(b)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the event has been handled, so the event may live on the stack and
    // the step can be checked at once. QTest::mouseDClick would add presses of its own.
    QApplication::sendEvent(&view(), &second);
    QTest::mouseRelease(&view(), Qt::LeftButton, Qt::NoModifier, b);
    EXPECT_EQ(doc().OperationStep, 1) << "the next distance begins there";
    // Input points are kept in picture coordinates, so the view position is converted before
    // comparing.
    EXPECT_EQ(doc().InputPoints[1], imagePoint(b));
}

TEST_F(MeasureOnWall, StatusBarShowsThePointerPositionAndTheScaleOfTheLastPaint) {
    MainWindow& w = openWall();
    const QPoint s = at({700, 600});
    QTest::mouseMove(&view(), s);
    // The pointer sits on a whole view pixel, so the expected position is calculated back from s;
    // it need not be exactly 700, 600.
    const TDPoint p = imagePoint(s);
    EXPECT_EQ(w.statusBarPanels().panel(0)->text().toStdString(),
              "X = " + FormatFixed(p.x, 2) + ",  Y =" + FormatFixed(p.y, 2) + "  (pixel)");
    EXPECT_EQ(w.statusBarPanels().panel(1)->text().toStdString(),
              "拡大率 = " + FormatFixed(view().DispScale(), 2));
    trigger("zoomActualSize");
    // The panel follows painting and not the command, so the view has to be painted before the
    // text is read.
    view().grab();
    EXPECT_EQ(w.statusBarPanels().panel(1)->text(), QStringLiteral("拡大率 = 1.00"));
}

// The position shown was one on the old picture: opening another ends the band, which
// shows the position of no point, until the pointer moves on the new picture.
TEST_F(MeasureOnWall, OpeningAnotherPictureLeavesNoPositionOfTheOldOne) {
    MainWindow& w = openWall();
    QTest::mouseMove(&view(), at({720, 610}));  // not where an earlier test left the pointer
    // Converted before the other picture is loaded, because the conversion depends on the scale
    // and start of the picture now shown.
    const TDPoint oldPoint = imagePoint(at({720, 610}));
    ASSERT_EQ(w.statusBarPanels().panel(0)->text().toStdString(),
              "X = " + FormatFixed(oldPoint.x, 2) + ",  Y =" + FormatFixed(oldPoint.y, 2) + "  (pixel)");
    w.LoadFile(makePicture(QStringLiteral("plain.jpg"), 640, 480));
    ASSERT_EQ(QString::fromStdString(doc().ImageFileName), pictures.filePath(QStringLiteral("plain.jpg")));
    EXPECT_EQ(w.statusBarPanels().panel(0)->text(), QStringLiteral("X = -1.00,  Y =-1.00  (pixel)"));
    QTest::mouseMove(&view(), QPoint(50, 60));
    // The same conversion now works with the new picture's scale, so it has to come after loading.
    const TDPoint p = imagePoint(QPoint(50, 60));
    EXPECT_EQ(w.statusBarPanels().panel(0)->text().toStdString(),
              "X = " + FormatFixed(p.x, 2) + ",  Y =" + FormatFixed(p.y, 2) + "  (pixel)");
}

// Only the items of the current group are drawn: the result line never shows one of another.
TEST_F(MeasureOnWall, AfterAGroupChangeTheResultLineShowsTheGroupsTotalOrNothing) {
    MainWindow& w = openWall();
    referenceOnDoor();
    trigger("addArea");
    click({620, 560});
    click({830, 950});
    trigger("measureDistance");
    click(kWindow[0]);
    click(kWindow[1]);
    QLineEdit* line = w.headerBar().resultLine();
    // Makes sure a distance is on the line before the switch; otherwise the empty text below would
    // prove nothing.
    ASSERT_TRUE(line->text().startsWith(QStringLiteral("長さ=")));

    trigger("groupMenu1");
    EXPECT_EQ(line->text(), QString()) << "a distance mode: nothing";
    trigger("addArea");
    // Group 1 holds no area, so both its total and the values of the chosen item in brackets are
    // zero.
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("合計面積=0.000㎡"))) << line->text().toStdString();
    EXPECT_TRUE(line->text().endsWith(QStringLiteral("[面積=0.000㎡, 周長=0㎜]"))) << line->text().toStdString();
    // Back in group 0 nothing is chosen until the user picks an item again.
    trigger("groupMenu0");
    // The rectangle belongs to group 0, so the total is no longer zero, while the zeros in
    // brackets show that it is not chosen again by itself.
    EXPECT_FALSE(line->text().startsWith(QStringLiteral("合計面積=0.000㎡"))) << "the group's own total";
    EXPECT_TRUE(line->text().endsWith(QStringLiteral("[面積=0.000㎡, 周長=0㎜]"))) << line->text().toStdString();
}

TEST_F(MeasureOnWall, ContinuousChainLinksOneTwoThreeAndARightClickEndsIt) {
    openWall();
    referenceOnDoor();
    trigger("continuousMode");
    trigger("measureDistance");
    // In a chain a click ends one distance and begins the next, so the four corners give 4 - 1 = 3
    // distances, where separate pairs would give 2.
    for (const TDPoint& corner : kWindow) click(corner);
    const TPlane& plane = doc().Plane;
    ASSERT_EQ(plane.DistanceCount, 3);
    EXPECT_EQ(plane.DistanceList[1].Next, 2);
    EXPECT_EQ(plane.DistanceList[2].Prev, 1);
    EXPECT_EQ(plane.DistanceList[2].Next, 3);
    EXPECT_EQ(plane.DistanceList[3].Prev, 2);
    EXPECT_EQ(plane.DistanceList[3].Next, 4) << "prepared for the next one";
    EXPECT_EQ(plane.DistanceList[2].P1, plane.DistanceList[1].P2);
    // The band is still up because the third distance's end already serves as the start of a
    // fourth.
    EXPECT_TRUE(window->pointer().band().FigureShown());

    click({1300, 820}, Qt::RightButton);
    EXPECT_EQ(plane.DistanceCount, 3);
    // The right click takes back the link prepared for distance 4. A Next of 0 ends the chain;
    // left at 4, it would point to a distance that was never stored.
    EXPECT_EQ(plane.DistanceList[3].Next, 0);
    // Only the chain ends, not the command: the mode stays, and step 0 lets the next click begin a
    // new chain.
    EXPECT_EQ(doc().ModeCode, 10);
    EXPECT_EQ(doc().OperationStep, 0);
    EXPECT_FALSE(window->pointer().band().FigureShown());
}

TEST_F(MeasureOnWall, PolygonClosesOnItsFirstCornerWithThreeCornersButNotWithTwo) {
    MainWindow& w = openWall(true);
    referenceOnDoor();
    // A QCheckBox reacts on its indicator and text, not on the empty rest of a wide widget, so the
    // click goes 4 pixels from the left edge at half height.
    QTest::mouseClick(w.toolPanel().checkPolygonMode(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(4, w.toolPanel().checkPolygonMode()->height() / 2));
    ASSERT_TRUE(w.action(QStringLiteral("polygonMode"))->isChecked());
    trigger("addArea");
    // Near the first corner but not on it, so the polygon has to close by nearness.
    const TDPoint nearFirst{kWindow[0].x + 3, kWindow[0].y + 2};

    click(kWindow[0]);
    click(kWindow[1]);
    click(nearFirst);
    EXPECT_EQ(doc().Plane.SpaceCount, 0) << "two corners cannot close";
    // The click near the first corner was dropped altogether: it neither closed the polygon nor
    // became a third corner, so the step stays at 2.
    EXPECT_EQ(doc().OperationStep, 2);

    click(kWindow[2]);
    // Arranged before the click, because the click that closes the polygon is what brings up the
    // dialog.
    answerNameDialogSoon(QStringLiteral("窓"));
    click(nearFirst);
    ASSERT_EQ(doc().Plane.SpaceCount, 1);
    const TSpace& s = doc().Plane.SpaceList[1];
    // Three corners plus the first one repeated at the end. The repeated point is an exact copy,
    // not the slightly different position that was clicked.
    EXPECT_EQ(s.Count, 4);
    EXPECT_EQ(s.Points.front(), s.Points.back());
    EXPECT_EQ(s.Add, 1);
    EXPECT_EQ(s.Name, "窓");
    EXPECT_EQ(doc().ModeCode, 15);
    EXPECT_EQ(doc().OperationStep, 0);
    EXPECT_TRUE(w.headerBar().resultLine()->text().startsWith(QStringLiteral("合計面積=")));
}

TEST_F(MeasureOnWall, SubtractedRectangleFollowsThePerspective) {
    openWall();
    referenceOnDoor();
    trigger("subtractArea");
    click({620, 560});
    EXPECT_EQ(window->pointer().band().TraceMode(), 7);
    click({830, 950});
    ASSERT_EQ(doc().Plane.SpaceCount, 1);
    const TSpace& s = doc().Plane.SpaceList[1];
    // Add is 0 for a subtracted area and 1 for an added one; the stored points do not tell the two
    // apart.
    EXPECT_EQ(s.Add, 0);
    // Two clicks give opposite corners. The other two are worked out, and the first is repeated to
    // close the outline: 4 + 1 = 5.
    EXPECT_EQ(s.Count, 5);
    TSpaceValue v;
    CalcuSpace(doc().measure(), 1, v);
    EXPECT_GT(v.Area, 0.3);
    // With the door 900 mm wide, 1.62 square metres means a height of 1800 mm. A rectangle drawn
    // inside the door must stay below that.
    EXPECT_LT(v.Area, 1.62) << "inside the door";
}

TEST_F(MeasureOnWall, ShiftSnapsTheBandAndTheStoredSecondEnd) {
    MainWindow& w = openWall();
    referenceOnDoor();
    trigger("measureDistance");
    click({700, 600});
    const TDPoint first = doc().InputPoints[1];
    const TDPoint cursor{1000, 640};
    moveTo(cursor);
    const TDPoint free = w.pointer().band().LastTracePoint();
    TDPoint snapped;
    GetOrthPoint(doc().measure(), first, free, snapped);
    // If the free point already lay on the snapped line, the checks below could not tell snapping
    // from no snapping.
    ASSERT_GT(Distance(free, snapped), 1);

    // The pointer does not move here: pressing and releasing the key must redraw the band by
    // itself.
    QTest::keyPress(&w, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(w.pointer().band().LastTracePoint(), snapped);
    QTest::keyRelease(&w, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(w.pointer().band().LastTracePoint(), free);

    const QPoint end = at(cursor);
    // This time SHIFT comes as the modifier of the mouse events, with no key event before them.
    QTest::mousePress(&view(), Qt::LeftButton, Qt::ShiftModifier, end);
    QTest::mouseRelease(&view(), Qt::LeftButton, Qt::ShiftModifier, end);
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    TDPoint expected;
    GetOrthPoint(doc().measure(), first, imagePoint(end), expected);
    EXPECT_EQ(doc().Plane.DistanceList[1].P2, expected);
    TDistanceValue v;
    CalcuDistance(doc().measure(), 1, v);
    // From about (700, 600) to (1000, 640) the way is 300 across and 40 down, so the snap picks
    // the horizontal and the height difference vanishes.
    EXPECT_NEAR(v.DY, 0, 0.5) << "on the plane's horizontal through the first end";
}

TEST_F(MeasureOnWall, BothButtonsDraggedZoomToTheDraggedRectangle) {
    openWall();
    trigger("measureDistance");  // no reference needed: the gesture is never a click
    const TDPoint a{500, 400}, b{900, 700};
    const QPoint pa = at(a), pb = at(b);
    // Taken before the gesture, because the zoom changes how view positions map to the picture.
    const TDPoint ia = imagePoint(pa), ib = imagePoint(pb);
    QTest::mousePress(&view(), Qt::LeftButton, Qt::NoModifier, pa);
    // The second button goes down while the first is still held; that starts the gesture and keeps
    // the left press from counting as a click.
    QTest::mousePress(&view(), Qt::RightButton, Qt::NoModifier, pa);
    QTest::mouseMove(&view(), pb);
    EXPECT_EQ(window->pointer().ZoomGesture(), 1);
    QTest::mouseRelease(&view(), Qt::RightButton, Qt::NoModifier, pb);
    QTest::mouseRelease(&view(), Qt::LeftButton, Qt::NoModifier, pb);
    // The view starts at a whole picture pixel, so the fraction of the dragged corner is cut off.
    EXPECT_EQ(view().StartX(), static_cast<int>(ia.x));
    EXPECT_EQ(view().StartY(), static_cast<int>(ia.y));
    // The smaller ratio wins so that the whole rectangle fits. For 400 x 300 dragged in a view of
    // 800 x 450 the ratios are 2 and 1.5, and the scale becomes 1.5.
    EXPECT_DOUBLE_EQ(view().DispScale(), std::min(view().width() / (ib.x - ia.x), view().height() / (ib.y - ia.y)));
    EXPECT_EQ(doc().OperationStep, 0) << "no click was carried out";
    EXPECT_EQ(window->pointer().ZoomGesture(), 0);
}

TEST_F(MeasureOnWall, ItemsOfAnotherGroupAreNeverPicked) {
    openWall();
    referenceOnDoor();
    trigger("measureDistance");
    click(kWindow[0]);
    click(kWindow[1]);
    trigger("subtractArea");
    click({620, 560});
    click({830, 950});
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    ASSERT_EQ(doc().Plane.SpaceCount, 1);

    doc().CurrentGroup = 2;  // switching groups is not a command yet
    trigger("deleteDistance");
    click(kWindow[0]);
    // Tries the middle of the line as well as its end, since either could pick the distance.
    click({(kWindow[0].x + kWindow[1].x) / 2, (kWindow[0].y + kWindow[1].y) / 2});
    EXPECT_EQ(doc().Plane.DistanceCount, 1);
    trigger("deleteArea");
    // This point is well inside the rectangle from (620, 560) to (830, 950), so the position alone
    // would pick the area.
    click({700, 700});
    EXPECT_EQ(doc().Plane.SpaceCount, 1);
    trigger("adjustArea");
    click({620, 560});
    EXPECT_EQ(doc().OperationStep, 0);

    // The same clicks now succeed, which shows that the group and not the position made them miss
    // before.
    doc().CurrentGroup = 0;
    trigger("deleteDistance");
    click(kWindow[0]);
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
    trigger("deleteArea");
    click({700, 700});
    EXPECT_EQ(doc().Plane.SpaceCount, 0);
    EXPECT_EQ(doc().ModeCode, 0) << "the last area deleted";
}

TEST_F(MeasureOnWall, BaseLinesEndWithTheKeyboardInTheirLengthBoxAndMakeTheMeasurementBase) {
    MainWindow& w = openWall();
    referenceOnDoor();
    trigger("setBaseLineW");
    click({600, 1040});
    // This holds for the W line, so its second end need not be clicked exactly level with the
    // first.
    EXPECT_EQ(w.pointer().band().TraceMode(), 2) << "the second end keeps to the plane's horizontal";
    click({850, 1010});
    EXPECT_EQ(doc().base().BaseLineWSet, 1);
    EXPECT_EQ(doc().ModeCode, 0);
    // focusWidget is asked instead of hasFocus because it also answers while the window is not the
    // active one.
    EXPECT_EQ(w.focusWidget(), w.headerBar().widthBox());
    EXPECT_EQ(w.headerBar().widthBox()->selectedText(), QStringLiteral("900")) << "typing replaces the length";

    trigger("setBaseLineH");
    click({560, 500});
    click({555, 1000});
    EXPECT_EQ(doc().base().BaseLineHSet, 1);
    // The base counts as set once both lines exist, and the two adjusting commands become
    // available with it.
    EXPECT_EQ(doc().base().BaseUnitSet, 1);
    EXPECT_EQ(w.focusWidget(), w.headerBar().heightBox());
    EXPECT_TRUE(w.action(QStringLiteral("adjustBaseLines"))->isEnabled());
    EXPECT_TRUE(w.action(QStringLiteral("adjustMeasurementBase"))->isEnabled());
}

// Answers the next slant dialog with the given angles, as soon as it shows.
void AnswerSlantDialogSoon(const QString& v, const QString& h, int triesLeft = 200) {
    // The dialog is modal and holds up the click that opens it, so the answer has to come from a
    // timer running in the dialog's own event loop. With 10 ms between tries and 200 retries it
    // gives up after about 2 seconds.
    QTimer::singleShot(10, [v, h, triesLeft] {
        // The cast gives null both when no dialog is open and when another kind is, so either case
        // leads to a new try.
        auto* dialog = qobject_cast<SlantDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (triesLeft > 0) AnswerSlantDialogSoon(v, h, triesLeft - 1);
            else ADD_FAILURE() << "the slant dialog never showed";
            return;
        }
        dialog->slantVBox()->setText(v);
        dialog->slantHBox()->setText(h);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
}

TEST_F(MeasureOnWall, SlantThroughItsDialogAndRenameThroughTheInputBox) {
    openWall();
    referenceOnDoor();
    trigger("addArea");
    click({620, 560});
    click({830, 950});
    ASSERT_EQ(doc().Plane.SpaceCount, 1);

    trigger("setAreaSlant");
    AnswerSlantDialogSoon(QStringLiteral("30"), QStringLiteral("95"));
    click({700, 700});
    EXPECT_EQ(doc().Plane.SpaceList[1].SlantV, 30);
    // The 95 typed for the second angle is cut to 89, while the 30 for the first is stored as it
    // is.
    EXPECT_EQ(doc().Plane.SpaceList[1].SlantH, 89) << "clamped";
    EXPECT_EQ(doc().ModeCode, 19);

    trigger("renameArea");
    // Cleared so that the 1 below shows that even a cancelled rename marks the document as
    // changed.
    doc().Changed = 0;
    doc().Plane.SpaceList[1].Name = "扉";
    click({700, 700});
    ASSERT_EQ(prompter->questions.size(), 1u) << "the rename box was shown";
    EXPECT_EQ(prompter->questions[0], "名称");
    EXPECT_EQ(doc().Plane.SpaceList[1].Name, "扉") << "cancelled: the old name stays";
    EXPECT_EQ(doc().Changed, 1);
    EXPECT_EQ(doc().ModeCode, 22);
}

// Corner k's neighbours, as the reference rectangle runs.
int Prev(int k) { return k == 1 ? 4 : k - 1; }
// BasePoint counts its corners from 1, so the wrap is from 4 to 1 and not to 0.
int Next(int k) { return k == 4 ? 1 : k + 1; }

// The cross product divided by both lengths is the sine of the angle at a, so 0 means the three
// points are on one line whatever their distance. For a (0, 0), b (10, 0) and c (0, 5) it is 50 /
// 50 = 1. Neither b nor c may coincide with a, or it divides by zero.
double Cross(TDPoint a, TDPoint b, TDPoint c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / (Distance(a, b) * Distance(a, c));
}

TEST_F(MeasureOnWall, AdjustingNearACornerMovesItFreelyFartherOutItSlides) {
    MainWindow& w = openWall();
    referenceOnDoor();
    const double scale = view().DispScale();

    trigger("adjustReference");
    EXPECT_EQ(doc().ModeCode, 4);
    const TDPoint corner = doc().base().BasePoint[2];
    // Dividing by the scale makes this 5 view pixels at whatever zoom the picture is shown.
    click({corner.x + 5 / scale, corner.y + 5 / scale});
    EXPECT_EQ(w.pointer().pick().SlideAdjust, 0);
    EXPECT_EQ(w.pointer().pick().AdjustVertex, 2);
    const QPoint target = at({corner.x + 12, corner.y - 9});
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_EQ(doc().base().BasePoint[2], imagePoint(target));
    EXPECT_EQ(doc().ModeCode, 4);
    EXPECT_EQ(doc().OperationStep, 0);

    // Out along the extension of side 1 -> 2, beyond corner 2: it slides along side 2 -> 3.
    const TBaseData before = doc().base();
    const int k = 2, a = Prev(k), b = Next(k);
    // Angle points from corner 2 back to corner 1, and the negative length turns that round, so
    // the point lies 80 view pixels beyond corner 2 on the same line.
    const TDPoint out = Polar(before.BasePoint[k], Angle(before.BasePoint[k], before.BasePoint[a]), -80 / scale);
    click(out);
    EXPECT_EQ(w.pointer().pick().SlideAdjust, 1);
    EXPECT_EQ(w.pointer().pick().AdjustVertex, k);
    const QPoint through = at({before.BasePoint[k].x + 40, before.BasePoint[k].y - 60});
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, through);
    const TDPoint moved = doc().base().BasePoint[k];
    // Needed because an unmoved corner would also be on the line of side k-b and pass the next
    // check.
    EXPECT_GT(Distance(moved, before.BasePoint[k]), 1);
    EXPECT_NEAR(Cross(before.BasePoint[b], before.BasePoint[k], moved), 0, 1e-6) << "on the line of side k-b";
    // Together the two checks fix the point: it is where the line from corner a through the click
    // crosses the line of side k-b.
    EXPECT_NEAR(Cross(before.BasePoint[a], imagePoint(through), moved), 0, 1e-6) << "side a-k through the click";
}

}  // namespace
}  // namespace vmd
