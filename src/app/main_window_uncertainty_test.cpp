// The ± of measured values on the real window: the status-bar panel of its own, the tool
// tips of items (in the warning colour far from the reference), the tip after a right
// click, and the length check dialog.
#include <QLabel>
#include <QToolTip>

#include "app/status_bar.h"
#include "app/wall_test_fixture.h"
#include "dialogs/check_length_dialog.h"
#include "geometry/measure.h"
#include "geometry/uncertainty.h"
#include "geometry/uncertainty_text.h"
#include "testsupport/when_shown.h"

namespace vmd {
namespace {

class SpreadOnWall : public WallFixture {
protected:
    QString panel() { return window->statusBarPanels().spreadPanel()->text(); }
    QString tipAt(TDPoint p) { return window->spreadTipAt(at(p)); }
    static TDPoint Mid(TDPoint a, TDPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
    QString expectedLengthTip(int index) {
        TDistanceValue v;
        CalcuDistance(doc().measure(), index, v);
        const MeasureUncertainty u(doc().measure(), window->settings().PointSigma);
        return QString::fromStdString(LengthWithSpread(v.Length, u.Distance(index).Length,
                                                       RegionalFormats::Japanese()));
    }
};

TEST_F(SpreadOnWall, PanelAndTipShowTheSelectedDistanceWithItsSpread) {
    MainWindow& w = openWall();
    referenceOnDoor();
    EXPECT_FALSE(w.action(QStringLiteral("checkLength"))->isEnabled());
    EXPECT_TRUE(panel().isEmpty());

    trigger("measureDistance");
    click(kWindow[0]);
    click(kWindow[1]);
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    TDistanceValue v;
    CalcuDistance(doc().measure(), 1, v);
    const MeasureUncertainty u(doc().measure(), kDefaultPointSigma);
    const std::string length = FormatNumber(v.Length, 0, RegionalFormats::Japanese());
    EXPECT_EQ(panel(), QString::fromStdString("長さ " + length + " ± " +
                                              FormatNumber(u.ChainTotal(1), 0, RegionalFormats::Japanese()) +
                                              " mm (95%)"));
    EXPECT_GT(u.ChainTotal(1), 1) << "a window 1200 mm wide clicked to half a pixel";
    // The result line itself is untouched.
    EXPECT_TRUE(w.headerBar().resultLine()->text().startsWith(QString::fromStdString("長さ=" + length + "㎜")));
    EXPECT_TRUE(w.action(QStringLiteral("checkLength"))->isEnabled());

    EXPECT_EQ(tipAt(Mid(kWindow[0], kWindow[1])), expectedLengthTip(1));
    EXPECT_TRUE(tipAt({300, 1100}).isEmpty()) << "nothing there";
    trigger("showDistances");  // distances hidden: nothing to point at
    EXPECT_TRUE(tipAt(Mid(kWindow[0], kWindow[1])).isEmpty());
    trigger("showDistances");

    // A larger sigma in the settings gives a larger ±: twice the clicks' part, the same
    // grid (of steps under 1 mm) and the ± taken to whole steps.
    w.settings().PointSigma = 1.0;
    w.updateResultLine();
    const MeasureUncertainty u2(doc().measure(), 1.0);
    EXPECT_NEAR(u2.ChainTotal(1), 2 * u.ChainTotal(1), 1.5);
    EXPECT_TRUE(panel().contains(QString::fromStdString(" ± " + FormatNumber(u2.ChainTotal(1), 0,
                                                                              RegionalFormats::Japanese()))));
}

TEST_F(SpreadOnWall, AreasShowTheirSpreadAndTheTotalInAnAreaMode) {
    openWall();
    referenceOnDoor();
    trigger("addArea");
    click({620, 560});
    click({830, 950});
    ASSERT_EQ(doc().Plane.SpaceCount, 1);
    EXPECT_TRUE(panel().startsWith(QStringLiteral("合計面積 "))) << panel().toStdString();
    EXPECT_TRUE(panel().endsWith(QStringLiteral(" (95%)"))) << panel().toStdString();
    TSpaceValue v;
    CalcuSpace(doc().measure(), 1, v);
    const MeasureUncertainty u(doc().measure(), kDefaultPointSigma);
    EXPECT_EQ(tipAt({700, 700}), QString::fromStdString(AreaWithSpread(v.Area, u.Space(1).Area)));
    EXPECT_TRUE(tipAt({700, 700}).contains(QStringLiteral("㎡ ± ")));
}

TEST_F(SpreadOnWall, FarFromTheReferenceTheTipTakesTheWarningColour) {
    openWall();
    // The window beside the door as reference: the door stays within three of its sizes
    // beyond it, the left edge of the picture does not.
    trigger("setReference");
    for (const TDPoint& corner : kWindow) click(corner);
    ASSERT_EQ(doc().base().BaseState, 1);
    type(window->headerBar().widthBox(), QStringLiteral("1200"));
    type(window->headerBar().heightBox(), QStringLiteral("1000"));
    trigger("measureDistance");
    click(kDoor[0]);
    click(kDoor[1]);
    click({10, 600});  // about 4300 mm left of the window's centre, over 3.5 sizes
    click({200, 610});
    ASSERT_EQ(doc().Plane.DistanceCount, 2);
    const QString nearTip = tipAt(Mid(kDoor[0], kDoor[1]));
    const QString farTip = tipAt({105, 605});
    EXPECT_EQ(nearTip, expectedLengthTip(1));
    EXPECT_TRUE(farTip.startsWith(QStringLiteral("<span style=\"color:#c00000\">") + expectedLengthTip(2)))
        << farTip.toStdString();
    EXPECT_TRUE(farTip.contains(QStringLiteral("基準矩形から遠い計測です")));
}

TEST_F(SpreadOnWall, RightClickOnADistanceShowsItsTip) {
    openWall();
    referenceOnDoor();
    trigger("measureDistance");
    click(kWindow[0]);
    click(kWindow[1]);
    click(kDoor[0]);
    click(kDoor[1]);
    trigger("adjustDistance");  // a right click there inspects
    click(Mid(kWindow[0], kWindow[1]), Qt::RightButton);
    EXPECT_EQ(doc().SelDistanceNo, 1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), expectedLengthTip(1));
    EXPECT_TRUE(panel().contains(QStringLiteral(" ± ")));
}

TEST_F(SpreadOnWall, CheckLengthComparesTheSelectedDistanceWithATypedOne) {
    MainWindow& w = openWall();
    referenceOnDoor();
    trigger("measureDistance");
    click(kWindow[0]);
    click(kWindow[1]);
    TDistanceValue v;
    CalcuDistance(doc().measure(), 1, v);
    QString measured, verdict;
    WhenShown<CheckLengthDialog>([&](CheckLengthDialog& dialog) {
        measured = dialog.measuredLabel()->text();
        // Ten per cent off: the reference must be wrong.
        QTest::keyClicks(dialog.knownEdit(), QString::number(static_cast<int>(v.Length * 1.1)));
        verdict = dialog.verdictLabel()->text();
        QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    });
    const int changed = doc().Changed;
    trigger("checkLength");
    EXPECT_EQ(measured, expectedLengthTip(1));
    EXPECT_EQ(verdict, QStringLiteral("基準矩形を確認してください"));
    EXPECT_EQ(doc().Changed, changed) << "nothing is stored";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    (void)w;
}

}  // namespace
}  // namespace vmd
