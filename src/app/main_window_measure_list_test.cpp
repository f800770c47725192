// The list of measurements on the real window: its rows against the calculation, a
// deletion, a click on a row against a right click on the item, copying and sorting,
// deleting from the list, and the picture fitted around the panel.
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTest>
#include <algorithm>
#include <functional>

#include "app/header_bar.h"
#include "app/measure_list_panel.h"
#include "app/status_bar.h"
#include "app/wall_test_fixture.h"
#include "editing/zoom.h"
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
    QStringList lines = copied.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << copied.toStdString();
    EXPECT_TRUE(lines[3].isEmpty());
    // A header line first: the column names, the units of the numbers with them.
    const QStringList header = lines.takeFirst().split(QLatin1Char('\t'));
    ASSERT_EQ(header.size(), 10);
    EXPECT_EQ(header[0], QStringLiteral("種類"));
    EXPECT_EQ(header[4], QStringLiteral("長さ／面積[㎜／㎡]"));
    EXPECT_EQ(header[5], QStringLiteral("周長[㎜]"));
    EXPECT_EQ(header[9], QStringLiteral("±(95%)[㎜／㎡]"));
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

// By length or area, distances and areas sort apart: 1.196 ㎡ is no less than 998 mm.
TEST_F(MeasureListOnWall, SortingByLengthOrAreaKeepsDistancesAndAreasApart) {
    openWithList();
    measureChainAndTwoAreas();
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        SCOPED_TRACE(order == Qt::AscendingOrder ? "ascending" : "descending");
        table().sortByColumn(4, order);
        settle();
        QStringList kinds;
        std::vector<double> distances, areas;
        for (int r = 0; r < 5; ++r) {
            const QModelIndex source =
                static_cast<const QSortFilterProxyModel*>(table().model())->mapToSource(table().model()->index(r, 0));
            const MeasureRow& row = model().rowAt(source.row());
            kinds << (row.isDistance() ? QStringLiteral("d") : QStringLiteral("a"));
            (row.isDistance() ? distances : areas).push_back(row.value);
        }
        EXPECT_EQ(kinds.join(QString()), QStringLiteral("dddaa")) << "distances first either way";
        const auto inOrder = [order](const std::vector<double>& v) {
            return order == Qt::AscendingOrder ? std::is_sorted(v.begin(), v.end())
                                               : std::is_sorted(v.begin(), v.end(), std::greater<>());
        };
        EXPECT_TRUE(inOrder(distances));
        EXPECT_TRUE(inOrder(areas));
    }
}

// Delete on the list takes the selected items away as one step; undo brings them all back.
TEST_F(MeasureListOnWall, DeleteRemovesTheSelectedItemsAsOneStep) {
    MainWindow& w = openWithList();
    measureChainAndTwoAreas();
    clickRow(1);  // the middle distance of the chain
    clickRow(3, Qt::ControlModifier);  // the added area, in its own group
    const DocumentContent before = doc().content();
    const int questions = int(prompter->questions.size());
    QTest::keyClick(&table(), Qt::Key_Delete);
    settle();
    EXPECT_EQ(int(prompter->questions.size()), questions) << "a few items go without a question, as on the picture";
    ASSERT_EQ(doc().Plane.DistanceCount, 2);
    ASSERT_EQ(doc().Plane.SpaceCount, 1);
    EXPECT_EQ(doc().Plane.SpaceList[1].Add, 0) << "the subtracted area is left";
    EXPECT_EQ(doc().Plane.DistanceList[1].Next, 0) << "the chain is cut where the distance went";
    EXPECT_EQ(model().rowCount(), 3);
    EXPECT_EQ(doc().Changed, 1);

    trigger("undo");
    settle();
    EXPECT_TRUE(doc().content() == before) << "one step";
    EXPECT_EQ(w.statusBarPanels().panel(2)->text(), QStringLiteral("元に戻す: 距離・面積削除"));
    EXPECT_EQ(model().rowCount(), 5);
    trigger("redo");
    EXPECT_EQ(doc().Plane.DistanceCount, 2);
    EXPECT_EQ(doc().Plane.SpaceCount, 1);
}

// Every distance selected: the question of 全て削除する first; No keeps them.
TEST_F(MeasureListOnWall, DeletingEveryDistanceAsksAsDeletingAllDoes) {
    openWithList();
    measureChainAndTwoAreas();
    clickRow(0);
    clickRow(2, Qt::ShiftModifier);
    prompter->yesNoAnswers = {false};
    QTest::keyClick(&table(), Qt::Key_Delete);
    ASSERT_EQ(prompter->questions.size(), 1u);
    EXPECT_EQ(prompter->questions[0], "現在設定されている２点間の距離をすべて消去します。よろしいですか？");
    EXPECT_EQ(doc().Plane.DistanceCount, 3);
    prompter->yesNoAnswers = {true};
    QTest::keyClick(&table(), Qt::Key_Delete);
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
    EXPECT_EQ(doc().Plane.SpaceCount, 2);
    EXPECT_EQ(window->session().history().UndoName(), "距離全削除");
}

// The context menu of a row deletes the row's item, as the key does.
TEST_F(MeasureListOnWall, ContextMenuOfARowDeletesItsItem) {
    MainWindow& w = openWithList();
    measureChainAndTwoAreas();
    QMenu* menu = w.measureList().contextMenu();
    const QRect r = table().visualRect(table().model()->index(4, 0));
    // The right click selects the row; the menu shows where it was.
    QTest::mouseClick(table().viewport(), Qt::RightButton, Qt::NoModifier, r.center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, r.center(), table().viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(table().viewport(), &event);
    ASSERT_TRUE(menu->isVisible());
    QAction* remove = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("deleteListed")) remove = a;
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("削除(&D)"));
    remove->trigger();
    menu->close();
    EXPECT_EQ(doc().Plane.DistanceCount, 3);
    ASSERT_EQ(doc().Plane.SpaceCount, 1);
    EXPECT_EQ(doc().Plane.SpaceList[1].Add, 1) << "the subtracted area of the row is gone";
}

// The list takes room from the picture: a picture fitted before is fitted again, opened
// or closed; one zoomed in keeps its scale. The panel's height can be changed.
TEST_F(MeasureListOnWall, OpeningOrClosingTheListKeepsAFittedPictureWhole) {
    MainWindow& w = openWall();
    ASSERT_TRUE(w.zoom().fitted());
    const int fullHeight = view().height();
    trigger("showMeasureList");
    ASSERT_TRUE(w.measureList().isVisible());
    EXPECT_LT(view().height(), fullHeight);
    EXPECT_TRUE(w.zoom().fitted());
    const Picture& picture = view().picture();
    EXPECT_DOUBLE_EQ(view().DispScale(), std::min(double(view().width()) / picture.width(),
                                                  double(view().height()) / picture.height()));

    w.resizeDocks({&w.measureList()}, {120}, Qt::Vertical);
    settle();
    const int small = w.measureList().height();
    w.resizeDocks({&w.measureList()}, {300}, Qt::Vertical);
    settle();
    EXPECT_GT(w.measureList().height(), small + 100) << "the panel is resized";

    // Closed with its own close button.
    w.zoom().ZoomAll();
    w.measureList().close();
    EXPECT_FALSE(w.action(QStringLiteral("showMeasureList"))->isChecked());
    EXPECT_EQ(view().height(), fullHeight);
    EXPECT_TRUE(w.zoom().fitted());

    trigger("zoomActualSize");
    trigger("showMeasureList");
    EXPECT_EQ(view().DispScale(), 1) << "a zoom of the user's stays";
}

}  // namespace
}  // namespace vmd
