// Switching settings and groups on the real window: each setting keeps its own
// measurements through the work files, the neighbour setting's rectangle makes the
// cross line and the corrections reachable, the two-plane setting comes back with both
// planes, a failed save keeps the old setting, and the group selects what is picked and
// totalled. The menu marks, the combo box and the radio group always agree.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>

#include "app/tool_panel.h"
#include "app/wall_test_fixture.h"

namespace vmd {
namespace {

// Expected as a warning, while kCannotSwitch is expected as an information; both are compared as
// whole strings, so a change to either message in the program has to be repeated here.
constexpr const char* kSaveFailed = "設定情報を作業ファイルに保存できませんでした.";
constexpr const char* kCannotSwitch = "設定を切り換えることができません.";

// Drives settings and groups through the window's real actions, combo box and radio buttons, then
// compares the controls with the document. Settings count from 1 and groups from 0, in the command
// names as in the document.
class SettingsOnWall : public WallFixture {
protected:
    QComboBox* combo() { return window->toolPanel().comboChange(); }
    QAbstractButton* radio(int group) { return window->toolPanel().radioButtons()->button(group); }
    bool enabled(const char* name) { return window->action(QLatin1String(name))->isEnabled(); }
    bool checked(const char* name) { return window->action(QLatin1String(name))->isChecked(); }

    // Every view of the setting and the group names the document's.
    void expectMarks(int setting, int group) {
        // The document is checked first, then the controls against the same expected numbers, so a
        // mark that lags behind the document shows up as its own failure.
        EXPECT_EQ(doc().CurrentSetting, setting);
        EXPECT_EQ(doc().CurrentGroup, group);
        // All four marks are compared, not just the expected one, so a mark left on from the
        // previous setting fails too.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(checked(QStringLiteral("settingMenu%1").arg(n).toLatin1().constData()), n == setting) << n;
        // The group number serves unchanged as the end of the menu name and as the button id in
        // the radio group.
        for (int g = 0; g <= 5; ++g) {
            EXPECT_EQ(checked(QStringLiteral("groupMenu%1").arg(g).toLatin1().constData()), g == group) << g;
            EXPECT_EQ(radio(g)->isChecked(), g == group) << g;
        }
        // The combo box counts from 0: setting 4 is expected at index 3.
        EXPECT_EQ(combo()->currentIndex(), setting - 1);
    }

    // Triggers the command anew for each distance, so it works whatever mode the test was in
    // before. The points are picture positions, clicked in order as the two ends.
    void distance(TDPoint a, TDPoint b) {
        trigger("measureDistance");
        click(a);
        click(b);
    }
};

TEST_F(SettingsOnWall, CommandsAreEnabledOnlyWithAPicture) {
    start();
    EXPECT_FALSE(window->menu(QStringLiteral("settingMenu"))->isEnabled());
    EXPECT_FALSE(window->menu(QStringLiteral("groupMenu"))->isEnabled());
    EXPECT_FALSE(combo()->isEnabled());
    openWall();
    EXPECT_TRUE(window->menu(QStringLiteral("settingMenu"))->isEnabled());
    EXPECT_TRUE(window->menu(QStringLiteral("groupMenu"))->isEnabled());
    EXPECT_TRUE(combo()->isEnabled());
    EXPECT_TRUE(window->toolPanel().radioGroup()->isEnabled());
    for (const char* name : {"settingMenu1", "settingMenu2", "settingMenu3", "settingMenu4", "groupMenu0", "groupMenu5"})
        EXPECT_TRUE(enabled(name)) << name;
    expectMarks(1, 0);
}

TEST_F(SettingsOnWall, EachSettingKeepsItsOwnWorkAndTheNeighbourRectangleLeadsToTheCorrections) {
    openWall();
    referenceOnDoor();
    distance(kWindow[0], kWindow[1]);
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    // A copy, because the switch below replaces the contents of doc().Plane. The list is used from
    // index 1, so the first distance is not at 0.
    const TDistance measured = doc().Plane.DistanceList[1];

    // Setting 2 has no work yet: it must come up empty with the width 1000, not with the 900 of
    // setting 1.
    trigger("settingMenu2");
    expectMarks(2, 0);
    EXPECT_EQ(doc().base().BaseState, 0);
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
    EXPECT_EQ(doc().WidthText, "1000");
    EXPECT_EQ(window->headerBar().widthBox()->text(), QStringLiteral("1000"));
    EXPECT_EQ(doc().ModeCode, 0);
    EXPECT_EQ(doc().Cross.OtherBaseState, 1) << "setting 1's rectangle is the neighbour";

    trigger("setReference");
    for (const TDPoint& corner : kWindow) click(corner);
    ASSERT_EQ(doc().base().BaseState, 1);
    // Six slots for points 1 to 5, so the indices match BasePoint. They are copied now because
    // base() answers for setting 1 after the switch back.
    TDPoint windowRectangle[6];
    for (int i = 1; i <= 5; ++i) windowRectangle[i] = doc().base().BasePoint[i];

    // Back to setting 1 with the combo box, as the user picks it.
    QTest::keyClick(combo(), Qt::Key_Up);
    // Key_Up takes the combo box from index 1 to 0; settingComboChanged turns that into the
    // command settingMenu1, so this goes the same way as the menu.
    expectMarks(1, 0);
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().Plane.DistanceList[1].P1, measured.P1);
    EXPECT_EQ(doc().Plane.DistanceList[1].P2, measured.P2);
    EXPECT_EQ(doc().WidthText, "900");
    EXPECT_EQ(window->headerBar().heightBox()->text(), QStringLiteral("1800"));
    ASSERT_EQ(doc().Cross.OtherBaseState, 1);
    // The neighbour relation holds in both directions: seen from setting 1, the other rectangle is
    // the one just drawn in setting 2.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(doc().Cross.OtherBasePoint[i], windowRectangle[i]) << i;
    // The neighbour's rectangle is enough for drawing the cross line, but the correction also
    // needs the line itself and stays disabled until it is drawn.
    EXPECT_TRUE(enabled("setCrossLine"));
    EXPECT_FALSE(enabled("correctDistance"));

    trigger("setCrossLine");
    ASSERT_EQ(doc().ModeCode, 23);
    // One click completes the cross line, and the mode falls back to 0 by itself.
    click({1000, 300});
    EXPECT_EQ(doc().Cross.CrossLineSet, 1);
    EXPECT_EQ(doc().ModeCode, 0);
    EXPECT_TRUE(enabled("correctDistance"));

    // The cross line belongs to the pair of settings 1 and 2 and is kept with them.
    trigger("settingMenu2");
    EXPECT_EQ(doc().Cross.CrossLineSet, 1);
    trigger("settingMenu1");
    EXPECT_EQ(doc().Cross.CrossLineSet, 1);
    EXPECT_TRUE(enabled("correctDistance"));
}

TEST_F(SettingsOnWall, ChoosingTheCurrentSettingAgainRestartsInModeZeroWithTheSameWork) {
    openWall();
    referenceOnDoor();
    trigger("measureDistance");
    // Only the first of the two clicks, so a half-made distance is pending when the setting is
    // chosen again. It must vanish: step 0 and no distance in the list.
    click(kWindow[0]);
    ASSERT_EQ(doc().OperationStep, 1);
    trigger("settingMenu1");
    expectMarks(1, 0);
    EXPECT_EQ(doc().ModeCode, 0);
    EXPECT_EQ(doc().OperationStep, 0);
    EXPECT_EQ(doc().base().BaseState, 1);
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
}

TEST_F(SettingsOnWall, AnUnfinishedChainIsStoredWithoutALinkToADistanceNeverDrawn) {
    openWall();
    referenceOnDoor();
    trigger("continuousMode");
    distance(kWindow[0], kWindow[1]);
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    trigger("settingMenu2");
    trigger("settingMenu1");
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    // In continuous mode a finished distance is linked ahead to the one expected next.
    // chooseSetting calls CommandChanging before the session writes the setting, so the link is
    // dropped in time and 0, no successor, is what gets stored.
    EXPECT_EQ(doc().Plane.DistanceList[1].Next, 0);
}

TEST_F(SettingsOnWall, TheTwoPlaneSettingComesBackWithBothPlanesPlaneOneCurrent) {
    openWall();
    trigger("settingMenu4");
    expectMarks(4, 0);
    EXPECT_EQ(doc().CurrentPlane, 1);
    ASSERT_FALSE(window->toolPanel().checkBaseChangeAuto()->isChecked());

    trigger("setReference");
    ASSERT_EQ(doc().ModeCode, 3);
    // One run of six clicks sets both planes. The first two points lie on x = 700, the next two at
    // x = 400 and the last two at x = 1000; the distances below stay left of 700 for plane 1 and
    // right of it for plane 2.
    const TDPoint six[] = {{700, 400}, {700, 1000}, {400, 450}, {400, 950}, {1000, 450}, {1000, 950}};
    for (const TDPoint& p : six) click(p);
    ASSERT_EQ(doc().base().BaseState, 1);
    ASSERT_EQ(doc().OtherPlane.Base.BaseState, 1);
    ASSERT_EQ(doc().CurrentPlane, 1);
    // The empty first element keeps the indices 1 to 6 equal to those of SixPoints.
    const TDPoint sixBefore[7] = {{},
                                  doc().SixPoints[1], doc().SixPoints[2], doc().SixPoints[3],
                                  doc().SixPoints[4], doc().SixPoints[5], doc().SixPoints[6]};
    // Differs from the 1000 an untouched setting shows, so finding 2500 later proves that the
    // width was restored.
    type(window->headerBar().widthBox(), QStringLiteral("2500"));
    distance({450, 700}, {650, 700});
    ASSERT_EQ(doc().Plane.DistanceCount, 1);

    // Left from plane 2: plane 1 must still go to its own file.
    trigger("switchPlane");
    ASSERT_EQ(doc().CurrentPlane, 2);
    // Two distances here against one on plane 1: with unequal counts, planes stored or loaded the
    // wrong way round cannot pass.
    distance({750, 600}, {950, 600});
    distance({750, 800}, {950, 800});
    ASSERT_EQ(doc().Plane.DistanceCount, 2);

    trigger("settingMenu1");
    expectMarks(1, 0);
    EXPECT_EQ(doc().CurrentPlane, 0);
    EXPECT_EQ(doc().base().BaseState, 0);
    EXPECT_EQ(doc().Plane.DistanceCount, 0);

    trigger("settingMenu4");
    expectMarks(4, 0);
    // Plane 2 was current when the setting was left, yet plane 1 is current on return, so Plane
    // holds the single distance and OtherPlane the two.
    EXPECT_EQ(doc().CurrentPlane, 1);
    EXPECT_EQ(doc().base().BaseState, 1);
    EXPECT_EQ(doc().OtherPlane.Base.BaseState, 1);
    EXPECT_EQ(doc().Plane.DistanceCount, 1) << "plane 1";
    EXPECT_EQ(doc().OtherPlane.DistanceCount, 2) << "plane 2";
    EXPECT_EQ(doc().WidthText, "2500");
    // No setCrossLine was triggered in this test; the two-plane setting has its cross line from
    // the six points, and the corrections are therefore enabled.
    EXPECT_EQ(doc().Cross.CrossLineSet, 1);
    EXPECT_EQ(doc().Cross.OtherBaseState, 1);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(doc().SixPoints[i], sixBefore[i]) << i;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(doc().Cross.OtherBasePoint[i], doc().OtherPlane.Base.BasePoint[i]) << i;
    EXPECT_TRUE(enabled("correctDistance"));
}

TEST_F(SettingsOnWall, ASettingThatCannotBeSavedIsNotLeft) {
    openWall();
    referenceOnDoor();
    distance(kWindow[0], kWindow[1]);
    // Puts a command in progress, so that the refused switch has a mode to return to.
    trigger("measureDistance");
    // The Temp folder turns into a file: nothing can be written there any more.
    QDir dataDir(data.path());
    // Renamed rather than deleted, so the folder can be put back with its contents for the last
    // part of the test.
    ASSERT_TRUE(dataDir.rename(QStringLiteral("Temp"), QStringLiteral("Temp.away")));
    {
        // The inner block closes the file before the switch is tried; what remains is a plain file
        // occupying the folder's name.
        QFile blocker(data.filePath(QStringLiteral("Temp")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    QTest::keyClick(combo(), Qt::Key_Down);
    // The failed save gives the warning; SwitchSetting then returns false and chooseSetting adds
    // the information.
    EXPECT_EQ(prompter->warnings, std::vector<std::string>{kSaveFailed});
    EXPECT_EQ(prompter->informations, std::vector<std::string>{kCannotSwitch});
    // The key press had already moved the combo box to index 1. The setMode call on the refused
    // path brings it back to 0, in line with the menu marks.
    expectMarks(1, 0);
    EXPECT_EQ(doc().base().BaseState, 1);
    EXPECT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().WidthText, "900");
    EXPECT_EQ(doc().ModeCode, 10) << "the operation restarts";

    trigger("settingMenu3");
    expectMarks(1, 0);
    // The messages accumulate over the test, so 2 means the menu command was refused with one more
    // message of its own.
    EXPECT_EQ(prompter->informations.size(), 2u);

    // Once the folder is back the switch goes through, and the work comes back with it.
    ASSERT_TRUE(QFile::remove(data.filePath(QStringLiteral("Temp"))));
    // The blocking file has to go first, since the rename needs the name to be free.
    ASSERT_TRUE(dataDir.rename(QStringLiteral("Temp.away"), QStringLiteral("Temp")));
    trigger("settingMenu2");
    expectMarks(2, 0);
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
    trigger("settingMenu1");
    EXPECT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_TRUE(ErrorTrail::instance().empty());
}

TEST_F(SettingsOnWall, ADamagedWorkFileIsReportedAndTheChosenSettingIsShownEmpty) {
    openWall();
    referenceOnDoor();
    trigger("settingMenu2");
    {
        // Setting 1's work file. It is damaged only after setting 2 has been chosen, because
        // leaving setting 1 writes it.
        QFile damaged(tempFile(QStringLiteral("1.tmp")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The length is given explicitly because the data contains zero bytes, at which a plain C
        // string would end.
        damaged.write("\x03\x00\x00\x00\x01", 5);  // version 3, then the file ends
    }
    // The trail is shared by the whole process; emptied here, it holds only what the next switch
    // adds.
    ErrorTrail::instance().clearForTest();

    QTest::keyClick(combo(), Qt::Key_Up);
    ASSERT_EQ(prompter->warnings.size(), 1u);
    const std::vector<std::string>& trail = ErrorTrail::instance().lines();
    ASSERT_GE(trail.size(), 3u);
    // The frames are recorded from the inside out as the exception passes: the loading first, then
    // the menu command, then the combo box handler around it. Frames in between are left open, so
    // the last two are counted from the end.
    EXPECT_EQ(trail.front(), "LoadTemp");
    EXPECT_EQ(trail[trail.size() - 2], "mnChangeClick");
    EXPECT_EQ(trail.back(), "ComboBox_ChangeChange");
    // The error does not undo the switch: chooseSetting shows the chosen setting before passing
    // the exception on, hence mode 0 and the display marks on.
    expectMarks(1, 0);
    EXPECT_EQ(doc().base().BaseState, 0);
    EXPECT_EQ(doc().ModeCode, 0);
    EXPECT_TRUE(checked("showReference"));
}

TEST_F(SettingsOnWall, ADamagedSecondPlaneStillBringsBackTheFirstPlaneCurrent) {
    openWall();
    trigger("settingMenu4");
    trigger("setReference");
    for (const TDPoint& p : {TDPoint{700, 400}, {700, 1000}, {400, 450}, {400, 950}, {1000, 450}, {1000, 950}})
        click(p);
    ASSERT_EQ(doc().base().BaseState, 1);
    distance({450, 700}, {650, 700});
    trigger("settingMenu1");
    {
        // Plane 2 of the two-plane setting has a work file of its own, so it can be damaged while
        // plane 1 stays readable. As above, the setting must have been left first.
        QFile damaged(tempFile(QStringLiteral("5.tmp")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("\x03\x00\x00\x00\x01", 5);
    }

    trigger("settingMenu4");
    EXPECT_EQ(prompter->warnings.size(), 1u) << "the damaged file is reported";
    expectMarks(4, 0);
    EXPECT_EQ(doc().CurrentPlane, 1);
    EXPECT_EQ(doc().base().BaseState, 1);
    EXPECT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().OtherPlane.Base.BaseState, 0) << "plane 2 stays empty";
}

TEST_F(SettingsOnWall, TheGroupSelectsWhatIsPickedAndTotalledAndSurvivesASettingSwitch) {
    openWall();
    referenceOnDoor();
    distance(kWindow[0], kWindow[1]);
    trigger("addArea");
    click({620, 560});
    click({830, 950});
    ASSERT_EQ(doc().Plane.SpaceCount, 1);
    const QString groupZeroLine = window->headerBar().resultLine()->text();
    ASSERT_TRUE(groupZeroLine.startsWith(QStringLiteral("合計面積="))) << groupZeroLine.toStdString();
    // The total must not be zero here, or the zero expected for group 1 further down would prove
    // nothing.
    ASSERT_FALSE(groupZeroLine.startsWith(QStringLiteral("合計面積=0.000㎡"))) << groupZeroLine.toStdString();
    // Starts a second area and leaves it at its first click, so the group switch meets an
    // operation in progress.
    click({1240, 540});
    ASSERT_EQ(doc().OperationStep, 1);
    // Cleared by hand after the measuring, so a later value other than 0 could only come from the
    // group switch.
    doc().Changed = 0;

    // A real click, because the window listens to idClicked, which setting the button's state from
    // code does not emit.
    QTest::mouseClick(radio(1), Qt::LeftButton);
    expectMarks(1, 1);
    // Unlike a setting switch, which ends in mode 0, a group switch enters the current mode again:
    // the command stays and only its steps start over.
    EXPECT_EQ(doc().ModeCode, 15);
    EXPECT_EQ(doc().OperationStep, 0) << "the operation in progress restarts";
    EXPECT_TRUE(window->headerBar().resultLine()->text().startsWith(QStringLiteral("合計面積=0.000㎡")))
        << window->headerBar().resultLine()->text().toStdString();
    EXPECT_EQ(doc().Changed, 0) << "the group is no part of the stored work";

    trigger("deleteDistance");
    click(kWindow[0]);
    EXPECT_EQ(doc().Plane.DistanceCount, 1) << "a distance of group 0 is not picked in group 1";

    // The group stays through a setting switch and back.
    trigger("settingMenu2");
    expectMarks(2, 1);
    trigger("settingMenu1");
    expectMarks(1, 1);

    trigger("groupMenu0");
    expectMarks(1, 0);
    // The totals are group 0's again (the selection went with the reload).
    trigger("addArea");
    // Keeps only the part before the first "[面積", that is the totals; what follows depends on a
    // selection that no longer exists.
    const QString totals = groupZeroLine.section(QStringLiteral("[面積"), 0, 0);
    EXPECT_TRUE(window->headerBar().resultLine()->text().startsWith(totals))
        << window->headerBar().resultLine()->text().toStdString();
    trigger("deleteDistance");
    // The same click that found nothing in group 1 now deletes the distance, so it was the group
    // and not the position that kept it from being picked.
    click(kWindow[0]);
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
}

}  // namespace
}  // namespace vmd
