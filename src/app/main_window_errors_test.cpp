// Errors during a click or a paint: the trail names the routines the error passed, and the
// user sees the error's text exactly once.
#include <QApplication>
#include <QToolButton>

#include "app/tool_panel.h"
#include "app/wall_test_fixture.h"
#include "geometry/error_trail.h"

namespace vmd {
namespace {

using Errors = WallFixture;

const char* const kBadNumber = "'1-2' は正しい浮動小数点値ではありません";

TEST_F(Errors, FailingHelperDuringAClickLeavesItsWayOnTheTrailAndIsShownOnce) {
    openWall();
    referenceOnDoor();
    trigger("measureDistance");
    doc().WidthText = "1-2";  // past the numeric box, which would refuse it
    click(kWindow[0]);
    click(kWindow[1]);
    view().grab();  // the repaint after the click fails for the same reason
    QApplication::processEvents();

    ASSERT_EQ(prompter->warnings.size(), 1u);
    EXPECT_EQ(prompter->warnings[0], kBadNumber);
    // Innermost first: the helper, the routines between, the click, the event.
    const std::vector<std::string> trail = ErrorTrail::instance().lines();
    const std::vector<std::string> expected = {"StrToVal", "GetDelta  [process = 2]", "CalcuDistance", "SetCalcu",
                                               "SetCommand", "MouseLeftClick  [uCommand = 10]", "Ik5Disp1MouseUp"};
    ASSERT_GE(trail.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(trail.begin(), trail.begin() + expected.size()), expected);
    EXPECT_EQ(trail.back(), "Ik5Disp1EndDispImage") << "the paint failed too";
    EXPECT_EQ(doc().Plane.DistanceCount, 1) << "the document keeps the state the click reached";
}

TEST_F(Errors, PaintThatFailsIsReportedOnceHoweverOftenItRepaints) {
    openWall();
    referenceOnDoor();
    trigger("measureDistance");
    click(kWindow[0]);
    click(kWindow[1]);
    ASSERT_TRUE(prompter->warnings.empty());
    doc().WidthText = "1-2";
    for (int i = 0; i < 3; ++i) {
        view().repaintOverlays();
        view().grab();
        QApplication::processEvents();
    }
    ASSERT_EQ(prompter->warnings.size(), 1u);
    EXPECT_EQ(prompter->warnings[0], kBadNumber);

    // Once the document draws again, a new failure is news again.
    doc().WidthText = "900";
    view().repaintOverlays();
    view().grab();
    doc().WidthText = "1-2";
    view().repaintOverlays();
    view().grab();
    QApplication::processEvents();
    EXPECT_EQ(prompter->warnings.size(), 2u);
}

TEST_F(Errors, ErrorOfACommandChosenByItsToolButtonPassesTheButtonsRouting) {
    MainWindow& w = openWall();
    referenceOnDoor();
    trigger("measureDistance");
    click(kWindow[0]);
    click(kWindow[1]);
    trigger("addArea");
    doc().WidthText = "1-2";
    ErrorTrail::instance().clearForTest();
    QTest::mouseClick(w.toolPanel().button(QStringLiteral("distanceButton")), Qt::LeftButton);
    ASSERT_EQ(prompter->warnings.size(), 1u);
    EXPECT_EQ(prompter->warnings[0], kBadNumber);
    const std::vector<std::string> trail = ErrorTrail::instance().lines();
    ASSERT_GE(trail.size(), 3u);
    EXPECT_EQ(trail[trail.size() - 3], "SetCommand");
    EXPECT_EQ(trail[trail.size() - 2], "mnDistanceClick");
    EXPECT_EQ(trail.back(), "SpeedButton_MenuClick");
}

}  // namespace
}  // namespace vmd
