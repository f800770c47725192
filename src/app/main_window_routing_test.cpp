// Command routing on the real window: tool buttons and their pressed state, the zoom
// cursors, the mode switches, the view switches the commands turn on, the questions of
// the commands that delete, the reference commands of the two-plane setting, the change
// of plane and the cross line.
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "app/header_bar.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "app/wall_test_fixture.h"
#include "editing/pointer_input.h"
#include "editing/zoom_cursors.h"

namespace vmd {
namespace {

class Routing : public WallFixture {
protected:
    // The sample with the door as reference, a distance, an area, base line W and the
    // measurement base: every mode can be entered.
    MainWindow& openWithEverything() {
        MainWindow& w = openWall();
        Document& d = doc();
        // Corners are counted from 1, so element 0 is an empty filler.
        const TDPoint door[5] = {{}, kDoor[0], kDoor[1], kDoor[2], kDoor[3]};
        EXPECT_TRUE(d.SetReferenceRectangle(door));
        d.AddDistance(kWindow[0], kWindow[1], false);
        // The first corner is repeated at the end to close the outline: four corners make five
        // points.
        d.AddSpace({kWindow[0], kWindow[1], kWindow[2], kWindow[3], kWindow[0]}, true, "");
        d.base().BaseLineW[1] = {600, 1040};
        d.base().BaseLineW[2] = {850, 1010};
        d.base().BaseLineWSet = 1;
        d.base().BaseUnit[1] = kDoor[0];
        d.base().BaseUnit[2] = kDoor[2];
        d.base().BaseUnitSet = 1;
        // The base line and the measurement base were written straight into the fields, so the
        // values derived from them have to be brought up to date.
        d.Recalculate();
        // The document was changed without the window's commands. Setting the mode lets the window
        // take up the new state before a test presses its buttons.
        w.setMode(Mode::Idle);
        return w;
    }
    QToolButton* button(const char* name) { return window->toolPanel().button(QLatin1String(name)); }
    // Collects every pressed mode button, so comparing with a list of one name also proves that no
    // other button stayed down.
    QStringList pressedButtons() {
        QStringList out;
        for (QToolButton* b : window->toolPanel().modeButtons())
            if (b->isChecked()) out << b->objectName();
        return out;
    }
    // Sends a real mouse click, which a disabled button ignores; a command that can't be entered
    // therefore fails the test.
    void clickButton(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QString guidance() { return window->statusBarPanels().panel(2)->text(); }
};

TEST_F(Routing, ToolButtonEntersItsModeAndShowsPressedAndAgainRestartsIt) {
    openWithEverything();
    const std::pair<const char*, uint8_t> buttons[] = {
        {"referenceButton", 1},        {"adjustReferenceButton", 4},     {"baseLineWButton", 5},
        {"baseLineHButton", 6},   {"adjustBaseLinesButton", 7}, {"measurementBaseButton", 8},
        {"adjustMeasurementBaseButton", 9}, {"distanceButton", 10},  {"deleteDistanceButton", 11},
        {"adjustDistanceButton", 12}, {"addAreaButton", 15}, {"subtractAreaButton", 16},
        {"deleteAreaButton", 17},   {"adjustAreaButton", 18},   {"zoomInButton", 25},
        {"zoomOutButton", 26},
    };
    for (const auto& [name, mode] : buttons) {
        SCOPED_TRACE(name);
        prompter->yesNoAnswers.push_back(true);  // the reference command asks, as work exists
        // Each round starts with the button of the round before still pressed, so this also tests
        // that the old one is released.
        clickButton(name);
        EXPECT_EQ(doc().ModeCode, mode);
        EXPECT_EQ(pressedButtons(), QStringList{QLatin1String(name)});
    }
    // An operation in progress starts again from its first point.
    for (const auto& [name, mode] : {std::pair{"distanceButton", 10}, std::pair{"subtractAreaButton", 16}}) {
        SCOPED_TRACE(name);
        clickButton(name);
        click({300, 300});
        ASSERT_EQ(doc().OperationStep, 1);
        // The figure has to be there first, or its absence after the second press would prove
        // nothing.
        ASSERT_TRUE(window->pointer().band().FigureShown());
        clickButton(name);
        EXPECT_EQ(doc().ModeCode, mode);
        EXPECT_EQ(doc().OperationStep, 0);
        // A second click would normally release a checkable button; here it has to stay down
        // because the mode goes on.
        EXPECT_TRUE(button(name)->isChecked());
        EXPECT_FALSE(window->pointer().band().FigureShown());
    }
}

TEST_F(Routing, ModesWithoutAButtonReleaseAllButtons) {
    openWithEverything();
    for (const char* name :
         {"correctDistance", "setAreaSlant", "renameArea", "removeAreaCorrection", "removeDistanceCorrection"}) {
        SCOPED_TRACE(name);
        // A button is pressed at the start of each round, so the empty list below is the work of
        // the command.
        clickButton("distanceButton");
        window->action(QLatin1String(name))->setEnabled(true);  // the cross line is not needed to route
        trigger(name);
        EXPECT_TRUE(pressedButtons().isEmpty());
    }
}

TEST_F(Routing, ZoomModesSetTheZoomCursorsOverThePicture) {
    openWall();
    // These cursors are pictures without a standard shape, so they are compared by their pixels.
    const auto image = [this] { return view().cursor().pixmap().toImage(); };
    trigger("zoomIn");
    EXPECT_EQ(image(), ZoomInCursor().pixmap().toImage());
    clickButton("zoomOutButton");
    EXPECT_EQ(image(), ZoomOutCursor().pixmap().toImage());
    trigger("zoomAll");
    EXPECT_EQ(image(), ZoomOutCursor().pixmap().toImage()) << "fitting keeps the mode";
    // Queued in case the command asks first; the arrow then shows that leaving the zoom modes
    // takes the zoom cursor away.
    prompter->yesNoAnswers.push_back(true);
    trigger("setReference");
    EXPECT_EQ(view().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Routing, ModeSwitchesAgreeAndRestartTheOperationWithTheGuidanceOfTheNewState) {
    MainWindow& w = openWithEverything();
    trigger("addArea");
    click({300, 300});
    ASSERT_EQ(doc().OperationStep, 1);
    QCheckBox* box = w.toolPanel().checkPolygonMode();
    // Clicks near the left edge at half height, where the check mark's box is. The middle of the
    // widget could lie beyond its text and miss.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    EXPECT_TRUE(w.action(QStringLiteral("polygonMode"))->isChecked());
    EXPECT_EQ(doc().OperationStep, 0);
    EXPECT_EQ(guidance(), QStringLiteral("[面積を求める・加算]　求めたい面積の範囲をマウス㊧ボタンで指示　（矢印キーで移動・Spaceで決定）"));
    // The same switch is now turned from the menu, so the agreement is tested in both directions,
    // and the guidance returns to the one for corners.
    trigger("polygonMode");
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(guidance(), QStringLiteral("[面積を求める・加算]　求めたい面積矩形の頂点をマウス㊧ボタンで指示　（矢印キーで移動・Spaceで決定）"));

    trigger("measureDistance");
    click({300, 300});
    trigger("continuousMode");
    EXPECT_TRUE(w.toolPanel().checkDistanceMode()->isChecked());
    // The click before had taken the distance to its second point; changing the switch drops that
    // point but keeps the mode.
    EXPECT_EQ(doc().OperationStep, 0);
    EXPECT_EQ(doc().ModeCode, 10);
}

TEST_F(Routing, CommandsTurnOnTheViewOfWhatTheyEdit) {
    openWithEverything();
    const std::pair<const char*, const char*> cases[] = {
        {"setBaseLineW", "showReference"},     {"setMeasurementBase", "showReference"},       {"adjustReference", "showReference"},
        {"measureDistance", "showDistances"},  {"deleteDistance", "showDistances"}, {"addArea", "showAreas"},
        {"setAreaSlant", "showAreas"},   {"renameArea", "showAreaNames"},
    };
    for (const auto& [command, view] : cases) {
        SCOPED_TRACE(command);
        // Switched off before each command, as several cases share one view and the case before
        // would have left it on.
        window->action(QLatin1String(view))->setChecked(false);
        trigger(command);
        EXPECT_TRUE(window->action(QLatin1String(view))->isChecked());
    }
}

TEST_F(Routing, ResetAsksAndNoChangesNothingNotEvenTheMode) {
    openWithEverything();
    trigger("measureDistance");
    click({300, 300});
    // Cleared after the set-up, so a refused reset that still marked the document as changed would
    // be seen.
    doc().Changed = 0;
    prompter->yesNoAnswers = {false};
    trigger("resetAll");
    ASSERT_EQ(prompter->questions.size(), 1u);
    EXPECT_EQ(prompter->questions[0],
              "現在設定されている基準矩形、基準矩形の交線、計測基準、距離、面積を消去します。よろしいですか？");
    // Refusing keeps even the half-finished distance: one point is set and the mode is still the
    // one for distances.
    EXPECT_EQ(doc().ModeCode, 10);
    EXPECT_EQ(doc().OperationStep, 1);
    EXPECT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().Changed, 0);

    prompter->yesNoAnswers = {true};
    trigger("resetAll");
    EXPECT_EQ(doc().ModeCode, 0);
    EXPECT_EQ(doc().base().BaseState, 0);
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
    EXPECT_EQ(doc().Plane.SpaceCount, 0);
    EXPECT_EQ(doc().base().BaseUnitSet, 0);
    EXPECT_EQ(doc().Changed, 1);
    EXPECT_FALSE(window->pointer().band().FigureShown());
    // Distances need a reference, and the reset has removed it.
    EXPECT_FALSE(window->action(QStringLiteral("measureDistance"))->isEnabled());
}

TEST_F(Routing, ResetInTheTwoPlaneSettingClearsBothPlanes) {
    openWall();
    doc().CurrentSetting = 4;
    // Element 0 is unused. Points 1 and 2 are the upright edge shared by both planes at x = 800,
    // followed by two points at x = 300 and two at x = 1300.
    const TDPoint six[7] = {{}, {800, 400}, {800, 1000}, {300, 450}, {300, 1000}, {1300, 450}, {1300, 1000}};
    ASSERT_TRUE(doc().SetTwoPlaneReference(six));
    doc().AddDistance({400, 600}, {600, 600}, false);
    window->setMode(Mode::Idle);
    prompter->yesNoAnswers = {true};
    trigger("resetAll");
    EXPECT_EQ(doc().base().BaseState, 0);
    // The plane that is not current is kept apart from the current one, so clearing only the
    // current one would leave its reference behind.
    EXPECT_EQ(doc().OtherPlane.Base.BaseState, 0);
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
    EXPECT_EQ(doc().Cross.CrossLineSet, 0);
}

TEST_F(Routing, DeleteAllAsksAndClearsEveryGroup) {
    openWithEverything();
    // Group 0 already has one distance and one area. One more of each in group 1 makes both counts
    // 2, so deleting only the current group would leave 1.
    doc().CurrentGroup = 1;
    doc().AddDistance({300, 300}, {400, 300}, false);
    doc().AddSpace({{100, 100}, {200, 100}, {200, 200}, {100, 100}}, false, "");
    doc().CurrentGroup = 0;
    window->setMode(Mode::Idle);
    struct Case {
        const char* command;
        const char* question;
        // Points at the document's own counter, so each check reads the value after the command
        // and not a copy from before.
        const int32_t* count;
    } cases[] = {{"deleteAllDistances", "現在設定されている２点間の距離をすべて消去します。よろしいですか？",
                  &doc().Plane.DistanceCount},
                 {"deleteAllAreas", "現在設定されている面積範囲をすべて消去します。よろしいですか？",
                  &doc().Plane.SpaceCount}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        prompter->questions.clear();
        prompter->yesNoAnswers = {false};
        trigger(c.command);
        ASSERT_EQ(prompter->questions.size(), 1u);
        EXPECT_EQ(prompter->questions[0], c.question);
        EXPECT_EQ(*c.count, 2);
        // Enters another mode first, so that ModeCode 0 below shows the delete command returning
        // to idle.
        trigger("measureDistance");
        prompter->yesNoAnswers = {true};
        trigger(c.command);
        EXPECT_EQ(*c.count, 0);
        EXPECT_EQ(doc().ModeCode, 0);
        EXPECT_FALSE(window->action(QLatin1String(c.command))->isEnabled());
    }
    // The numbers of the selected distance and area must go back to 0, as they would otherwise
    // name entries that no longer exist.
    EXPECT_EQ(doc().SelDistanceNo, 0);
    EXPECT_EQ(doc().SelSpaceNo, 0);
    EXPECT_TRUE(window->headerBar().resultLine()->text().isEmpty());
}

TEST_F(Routing, NewReferenceAsksOnlyWhenItWouldClearWork) {
    openWall();
    const TDPoint door[5] = {{}, kDoor[0], kDoor[1], kDoor[2], kDoor[3]};
    ASSERT_TRUE(doc().SetReferenceRectangle(door));
    window->setMode(Mode::Idle);
    // A reference alone is no work to lose, so it is replaced without a question.
    trigger("setReference");
    EXPECT_TRUE(prompter->questions.empty());
    EXPECT_EQ(doc().ModeCode, 1);

    doc().AddDistance(kWindow[0], kWindow[1], false);
    // Switched off to show the order: the question comes before the view is turned on, so a
    // refusal leaves the view hidden.
    window->action(QStringLiteral("showReference"))->setChecked(false);
    prompter->yesNoAnswers = {false};
    trigger("setReference");
    ASSERT_EQ(prompter->questions.size(), 1u);
    EXPECT_EQ(prompter->questions[0],
              "基準矩形を再設定すると基準矩形の交線、計測基準、距離、面積の設定は消去されます.\nよろしいですか？");
    // Unlike a refused reset, a refused new reference ends the mode: it was 1 after the first
    // command and is 0 now.
    EXPECT_EQ(doc().ModeCode, 0);
    EXPECT_FALSE(window->action(QStringLiteral("showReference"))->isChecked());
    EXPECT_EQ(doc().Plane.DistanceCount, 1);

    prompter->yesNoAnswers = {true};
    trigger("setReference");
    EXPECT_EQ(doc().ModeCode, 1);
    EXPECT_TRUE(window->action(QStringLiteral("showReference"))->isChecked());
    EXPECT_EQ(doc().Plane.DistanceCount, 1) << "cleared only when the new reference is complete";
}

TEST_F(Routing, TwoPlaneSettingOnePointButtonAndSixPointButton) {
    openWall();
    // The one-point command is tried in the two-plane setting with plane 1 current; the mode is
    // set afterwards so the button is enabled accordingly.
    doc().CurrentSetting = 4;
    doc().CurrentPlane = 1;
    window->setMode(Mode::Idle);
    ASSERT_TRUE(button("referenceOnePointButton")->isEnabled());
    clickButton("referenceOnePointButton");
    EXPECT_EQ(doc().ModeCode, 2);
    EXPECT_EQ(pressedButtons(), QStringList{QStringLiteral("referenceOnePointButton")});
    trigger("setReference");
    // In this setting the menu command has two possible meanings, mode 2 for one point and mode 3
    // for six, and follows the button that is down.
    EXPECT_EQ(doc().ModeCode, 2) << "the menu keeps the pressed one-point button";
    clickButton("referenceOnePointButton");
    EXPECT_EQ(doc().ModeCode, 2) << "clicking it again restarts it";
    clickButton("referenceButton");
    EXPECT_EQ(doc().ModeCode, 3);
    trigger("setReference");
    EXPECT_EQ(doc().ModeCode, 3);

    // Back in this setting the same button leads to mode 1, so its meaning depends on the setting
    // and not on the last press.
    doc().CurrentSetting = 1;
    doc().CurrentPlane = 0;
    window->setMode(Mode::Idle);
    clickButton("referenceButton");
    EXPECT_EQ(doc().ModeCode, 1);
}

// Draws the widget into an image and returns its middle pixel, which tells whether a plane's
// indicator is lit.
QColor Centre(QWidget* w) { return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2); }

TEST_F(Routing, ChangeOfPlaneSwapsPlanesShowsTheCurrentOneAndItsLengths) {
    MainWindow& w = openWall();
    doc().CurrentSetting = 4;
    const TDPoint six[7] = {{}, {800, 400}, {800, 1000}, {300, 450}, {300, 1000}, {1300, 450}, {1300, 1000}};
    ASSERT_TRUE(doc().SetTwoPlaneReference(six));
    // A length that only the other plane has, so seeing 2500 in the header after the change proves
    // that the planes were swapped.
    doc().OtherPlane.ReferenceW = 2500;
    w.setMode(Mode::Distance);
    ASSERT_EQ(doc().CurrentPlane, 1);
    QWidget* shape1 = w.toolPanel().findChild<QWidget*>(QStringLiteral("plane1Indicator"));
    QWidget* shape2 = w.toolPanel().findChild<QWidget*>(QStringLiteral("plane2Indicator"));
    EXPECT_EQ(Centre(shape1), QColor(Qt::red));
    EXPECT_EQ(Centre(shape2), QColor(Qt::white));

    // Sets the first point of a distance, so the change of plane has an operation to restart.
    click({400, 600});
    clickButton("switchPlaneButton");
    EXPECT_EQ(doc().CurrentPlane, 2);
    EXPECT_EQ(Centre(shape1), QColor(Qt::white));
    EXPECT_EQ(Centre(shape2), QColor(Qt::red));
    EXPECT_EQ(w.headerBar().widthBox()->text(), QStringLiteral("2500"));
    EXPECT_EQ(doc().ModeCode, 10);
    EXPECT_EQ(doc().OperationStep, 0) << "the operation restarts on the other plane";

    w.toolPanel().checkBaseChangeAuto()->setChecked(true);
    // With the automatic change on, the command does nothing and plane 2 stays current.
    trigger("switchPlane");
    EXPECT_EQ(doc().CurrentPlane, 2) << "the plane follows the clicks while automatic";
}

TEST_F(Routing, CrossLineFollowsTheMouseFromTheVanishingPointUntilTheClick) {
    openWall();
    const TDPoint door[5] = {{}, kDoor[0], kDoor[1], kDoor[2], kDoor[3]};
    ASSERT_TRUE(doc().SetReferenceRectangle(door));
    doc().Cross.OtherBaseState = 1;
    window->setMode(Mode::Idle);
    // The pointer is placed before the command, so the line has an end to run to at once and is
    // shown without another move.
    moveTo({1000, 600});
    trigger("setCrossLine");
    EXPECT_EQ(doc().ModeCode, 23);
    // Kept as a reference, so the last check sees the same band after the click has ended the
    // line.
    const RubberBand& band = window->pointer().band();
    EXPECT_EQ(band.TraceMode(), 3);
    EXPECT_EQ(band.TraceAnchor1(), doc().base().VanishPoint2);
    EXPECT_TRUE(band.FigureShown());
    EXPECT_EQ(band.TraceColor(), window->settings().ColorCrossLine);

    click({1100, 700});
    // One click is enough, since the other end is the vanishing point; it stores the line and
    // returns to idle.
    EXPECT_EQ(doc().Cross.CrossLineSet, 1);
    EXPECT_EQ(doc().ModeCode, 0);
    EXPECT_FALSE(band.FigureShown());
}

}  // namespace
}  // namespace vmd
