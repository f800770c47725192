// The list of measurements on the real window: its rows against the calculation, a
// deletion, a click on a row against a right click on the item, copying and sorting.
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTest>
#include <algorithm>
#include <functional>

#include "app/header_bar.h"
#include "app/measure_list_panel.h"
#include "app/wall_test_fixture.h"
#include "geometry/uncertainty.h"
#include "geometry/measure.h"

namespace vmd {
namespace {

class MeasureListOnWall : public WallFixture {
protected:
    // The wall with the list shown and the door as reference.
    MainWindow& openWithList() {
        MainWindow& w = openWall();
        trigger("showMeasureList");
        EXPECT_TRUE(w.measureList().isVisible());
        settle();
        referenceOnDoor();
        return w;
    }
    // The repaint after the edits, and the list's refresh after it.
    void settle() {
        view().grab();
        QCoreApplication::processEvents();
    }
    MeasureListModel& model() { return window->measureList().model(); }
    MeasureTable& table() { return window->measureList().table(); }
    QString cell(int row, int column) { return model().index(row, column).data().toString(); }
    QString shownCell(int row, int column) { return table().model()->index(row, column).data().toString(); }
    void clickRow(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QRect r = table().visualRect(table().model()->index(row, 0));
        QTest::mouseClick(table().viewport(), Qt::LeftButton, mods, r.center());
    }

    // A chain of three distances along the window in group 0, an added rectangle in
    // group 2 and a subtracted one in group 3.
    void measureChainAndTwoAreas() {
        trigger("continuousMode");
        trigger("measureDistance");
        for (const TDPoint& corner : kWindow) click(corner);
        click({1300, 820}, Qt::RightButton);
        trigger("groupMenu2");
        trigger("addArea");
        click({620, 560});
        click({830, 950});
        trigger("groupMenu3");
        trigger("subtractArea");
        click({1250, 560});
        click({1420, 740});
        settle();
    }

    static QString Mm(long double v) { return QString::fromStdString(FormatNumber(v, 0, RegionalFormats::Japanese()) + "㎜"); }
};

TEST_F(MeasureListOnWall, RowsFollowTheEditsWithTheValuesOfTheCalculation) {
    openWithList();
    measureChainAndTwoAreas();
    ASSERT_EQ(model().rowCount(), 5);
    const MeasureContext m = doc().measure();
    for (int i = 1; i <= 3; ++i) {
        TDistanceValue v;
        CalcuDistance(m, i, v);
        EXPECT_EQ(cell(i - 1, 0), QStringLiteral("距離"));
        EXPECT_EQ(cell(i - 1, 1), QString::number(i));
        EXPECT_EQ(cell(i - 1, 2), QStringLiteral("0"));
        EXPECT_EQ(cell(i - 1, 4), Mm(v.Length)) << i;
        EXPECT_EQ(cell(i - 1, 6), Mm(ChainTotal(v))) << i;
        EXPECT_EQ(cell(i - 1, 9), Mm(MeasureUncertainty(m, 0.5).DistanceHalfWidth(i))) << i;
    }
    const char* kinds[] = {"面積(加算)", "面積(減算)"};
    for (int i = 1; i <= 2; ++i) {
        TSpaceValue v;
        CalcuSpace(m, i, v);
        EXPECT_EQ(cell(2 + i, 0), QString::fromUtf8(kinds[i - 1]));
        EXPECT_EQ(cell(2 + i, 2), QString::number(i + 1));
        EXPECT_EQ(cell(2 + i, 4), QString::fromStdString(FormatFixed(v.Area, 3) + "㎡")) << i;
        EXPECT_EQ(cell(2 + i, 5), Mm(v.Perimeter)) << i;
    }

    // Deleting the added area: the subtracted one takes its place, the list follows.
    trigger("groupMenu2");
    trigger("deleteArea");
    click({700, 700});
    settle();
    ASSERT_EQ(doc().Plane.SpaceCount, 1);
    ASSERT_EQ(model().rowCount(), 4);
    EXPECT_EQ(cell(3, 0), QStringLiteral("面積(減算)"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("3"));
    // Undo brings the row back, redo takes it away again.
    trigger("undo");
    settle();
    ASSERT_EQ(model().rowCount(), 5);
    EXPECT_EQ(cell(3, 0), QStringLiteral("面積(加算)"));
    trigger("redo");
    settle();
    ASSERT_EQ(model().rowCount(), 4);

    // Moving an end of a chained distance changes its row and its neighbour's.
    trigger("groupMenu0");
    trigger("adjustDistance");
    click(kWindow[1]);
    click({kWindow[1].x + 40, kWindow[1].y + 10});
    settle();
    TDistanceValue v;
    CalcuDistance(doc().measure(), 2, v);
    EXPECT_EQ(cell(1, 4), Mm(v.Length));
}

TEST_F(MeasureListOnWall, ClickingARowChoosesTheItemAsARightClickOnItDoes) {
    MainWindow& w = openWithList();
    measureChainAndTwoAreas();

    // A right click on the added area in its own group, as the user inspects it.
    trigger("groupMenu2");
    trigger("addArea");
    doc().SelSpaceNo = 0;
    click({700, 700}, Qt::RightButton);
    const OperationState byRightClick = doc().operation();
    const QString lineByRightClick = w.headerBar().resultLine()->text();
    ASSERT_EQ(byRightClick.SelSpaceNo, 1);

    // From another group, the row brings its group back and chooses the same area.
    trigger("groupMenu0");
    doc().SelSpaceNo = 0;
    clickRow(3);
    EXPECT_EQ(doc().CurrentGroup, 2);
    EXPECT_EQ(doc().SelSpaceNo, byRightClick.SelSpaceNo);
    EXPECT_EQ(doc().SelDistanceNo, byRightClick.SelDistanceNo);
    EXPECT_EQ(doc().ModeCode, byRightClick.ModeCode);
    EXPECT_EQ(doc().OperationStep, byRightClick.OperationStep);
    EXPECT_EQ(w.headerBar().resultLine()->text(), lineByRightClick);

    // A distance row chooses the distance the same way.
    trigger("groupMenu0");
    trigger("measureDistance");
    click({(kWindow[1].x + kWindow[2].x) / 2, (kWindow[1].y + kWindow[2].y) / 2}, Qt::RightButton);
    const int32_t picked = doc().SelDistanceNo;
    ASSERT_EQ(picked, 2);
    doc().SelDistanceNo = 0;
    clickRow(1);
    EXPECT_EQ(doc().SelDistanceNo, picked);
}

TEST_F(MeasureListOnWall, CtrlCCopiesTheSelectedRowsInTheOrderShownAsPlainTabText) {
    openWithList();
    measureChainAndTwoAreas();
    table().sortByColumn(4, Qt::DescendingOrder);  // by length or area
    settle();
    // The three lengths in mm come before the two areas in m².
    const MeasureContext m = doc().measure();
    std::vector<double> shown;
    for (int r = 0; r < 3; ++r) shown.push_back(model().rowAt(r).value);
    std::sort(shown.begin(), shown.end(), std::greater<>());
    EXPECT_EQ(shownCell(0, 4), Mm(shown[0]));
    EXPECT_EQ(shownCell(2, 4), Mm(shown[2]));

    clickRow(0);
    clickRow(4, Qt::ControlModifier);
    QTest::keyClick(&table(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    const QStringList lines = copied.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << copied.toStdString();
    EXPECT_TRUE(lines[2].isEmpty());
    // The longest distance, no thousands separator, no unit.
    const QStringList top = lines[0].split(QLatin1Char('\t'));
    ASSERT_EQ(top.size(), 10);
    EXPECT_EQ(top[0], QStringLiteral("距離"));
    EXPECT_EQ(top[4], QString::fromStdString(FormatFixed(shown[0], 0)));
    EXPECT_FALSE(top[4].contains(QLatin1Char(',')));
    // The smaller area last.
    TSpaceValue a1, a2;
    CalcuSpace(m, 1, a1);
    CalcuSpace(m, 2, a2);
    const QStringList last = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(last.size(), 10);
    EXPECT_EQ(last[4], QString::fromStdString(FormatFixed(std::min(a1.Area, a2.Area), 3)));
    EXPECT_EQ(last[5], QString::fromStdString(FormatFixed(a1.Area < a2.Area ? a1.Perimeter : a2.Perimeter, 0)));
}

}  // namespace
}  // namespace vmd
