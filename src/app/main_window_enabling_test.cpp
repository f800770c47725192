// Which commands the real window enables for each state of the document, and the
// guidance text of every mode and step.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <functional>

#include "app/app_test_fixture.h"
#include "app/header_bar.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"

namespace vmd {
namespace {

using Enabling = AppFixture;

// The controls that depend on the document, by the condition that enables them.
const QStringList kImage = {"setReference",          "zoomAll",          "zoomActualSize",           "zoomIn", "zoomOut",
                            "referenceButton", "zoomAllButton", "zoomInButton", "zoomOutButton",
                            "settingCombo",  "groupChoice",    "settingMenu",          "groupMenu",
                            "exportPdf",         "exportCsv",          "exportSd",         "imageEffects", "imageRange"};
// The six-point reference button needs a picture and setting 4, but no reference yet: the case
// "two planes without reference" expects it enabled while kBase is still disabled.
const QStringList kTwoPlanesImage = {"referenceOnePointButton"};
// Enabled once a reference exists, whether it came from the four-corner rectangle or from the six
// points of two planes.
const QStringList kBase = {"adjustReference",          "setBaseLineW",           "setBaseLineH",
                           "setMeasurementBase",            "resetAll",               "measureDistance",
                           "addArea",            "subtractArea",            "adjustReferenceButton",
                           "baseLineWButton", "baseLineHButton", "measurementBaseButton",
                           "distanceButton",  "addAreaButton",  "subtractAreaButton"};
const QStringList kBaseLine = {"adjustBaseLines", "adjustBaseLinesButton"};
const QStringList kBaseUnit = {"adjustMeasurementBase", "adjustMeasurementBaseButton"};
// Depends on the other setting having a reference (OtherBaseState), or on two planes with their
// reference set. A cross line that is already set does not enable it, as the case "a cross line
// alone" shows.
const QStringList kCrossLine = {"setCrossLine"};
const QStringList kDistances = {"adjustDistance", "deleteDistance", "deleteAllDistances", "adjustDistanceButton",
                                "deleteDistanceButton"};
// Needs both a distance and a cross line. Either one alone leaves it disabled.
const QStringList kDistanceCorrection = {"correctDistance"};
// Needs a distance whose CorrectionOn is set. That distance may belong to a group other than the
// current one, and no cross line is required.
const QStringList kDistanceCorrectionRemove = {"removeDistanceCorrection"};
const QStringList kSpaces = {"adjustArea",  "setAreaSlant",           "deleteArea",           "deleteAllAreas",
                             "renameArea", "adjustAreaButton", "deleteAreaButton"};
const QStringList kSpaceCorrection = {"correctArea"};
const QStringList kSpaceCorrectionRemove = {"removeAreaCorrection"};
const QStringList kTwoPlanes = {"switchPlane", "switchPlaneButton", "autoPlaneSwitchCheck"};
// The narrowest condition in the table: two planes with their reference, and mode 4 at the same
// time. Mode 4 with a plain rectangle leaves it disabled.
const QStringList kLock = {"lockBaseLinesCheck"};
// The hidden print item (printPicture) counts as disabled while hidden and is left out.

QStringList All() {
    // The union of the lists above, so that each case also checks the names it expects to be
    // disabled. A new list has to be added here as well, otherwise its names are checked in no
    // case.
    QStringList all;
    for (const QStringList* part : {&kImage, &kTwoPlanesImage, &kBase, &kBaseLine, &kBaseUnit, &kCrossLine,
                                    &kDistances, &kDistanceCorrection, &kDistanceCorrectionRemove, &kSpaces, &kSpaceCorrection,
                                    &kSpaceCorrectionRemove, &kTwoPlanes, &kLock})
        all += *part;
    return all;
}

// Looks a name up as an action, then as a menu, then as a widget of the tool panel, so the lists
// can mix all three kinds. A name found nowhere fails the test even where "disabled" is expected,
// so a misspelled entry cannot pass unnoticed.
bool IsEnabled(MainWindow& w, const QString& name) {
    if (QAction* a = w.action(name)) return a->isEnabled();
    if (QMenu* m = w.menu(name)) return m->isEnabled();
    QWidget* widget = w.toolPanel().findChild<QWidget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    // QWidget::isEnabled is also false when a parent widget is disabled, so a button inside a
    // disabled group counts as disabled.
    return widget && widget->isEnabled();
}

// Sets a slightly skewed rectangle inside the 200 x 150 test picture. The corners occupy indices 1
// to 4 and entry 0 stays a default point. ASSERT_TRUE returns from this helper alone, so after a
// failure the calling test still runs on.
void SetReference(Document& doc) {
    const TDPoint corners[5] = {{}, {20, 20}, {150, 26}, {155, 120}, {16, 128}};
    ASSERT_TRUE(doc.SetReferenceRectangle(corners));
}

// Chooses setting 4 before handing over the points. They lie at indices 1 to 6 in the order the
// guidance of mode 3 asks for them: centre line top and bottom (x = 100), left line (x = 30),
// right line (x = 170).
void SetTwoPlanes(Document& doc) {
    doc.CurrentSetting = 4;
    const TDPoint six[7] = {{}, {100, 20}, {100, 130}, {30, 40}, {30, 120}, {170, 40}, {170, 125}};
    ASSERT_TRUE(doc.SetTwoPlaneReference(six));
}

// A closed outline of 40 x 40 pixels: the first point is repeated at the end, so four corners take
// five entries.
std::vector<TDPoint> Square() { return {{40, 40}, {80, 40}, {80, 80}, {40, 80}, {40, 40}}; }

// One row of the enabling table: whether a picture is loaded, what is then done to the document,
// the mode entered last, and the lists whose names must be enabled. Names in the other lists must
// be disabled.
struct EnablingCase {
    const char* state;
    bool picture;
    std::function<void(Document&)> setup;
    uint8_t mode;
    std::vector<const QStringList*> enabled;
};

TEST_F(Enabling, CommandsFollowThePictureTheReferenceAndTheLists) {
    const EnablingCase cases[] = {
        {"no picture", false, [](Document&) {}, 0, {}},
        {"picture without reference", true, [](Document&) {}, 0, {&kImage}},
        {"reference", true, SetReference, 0, {&kImage, &kBase}},
        {"reference and base line H", true,
         [](Document& d) {
             SetReference(d);
             d.base().BaseLineHSet = 1;
         },
         0, {&kImage, &kBase, &kBaseLine}},
        {"measurement base", true,
         [](Document& d) {
             SetReference(d);
             d.base().BaseUnitSet = 1;
         },
         0, {&kImage, &kBase, &kBaseUnit}},
        {"a distance", true,
         [](Document& d) {
             SetReference(d);
             d.AddDistance({30, 30}, {90, 35}, false);
         },
         0, {&kImage, &kBase, &kDistances}},
        {"a distance and a cross line", true,
         [](Document& d) {
             SetReference(d);
             d.AddDistance({30, 30}, {90, 35}, false);
             // The cross line adds the correction command to what the distance alone enables.
             // Setting it does not enable kCrossLine, which stays out of the expected lists.
             d.Cross.CrossLineSet = 1;
         },
         0, {&kImage, &kBase, &kDistances, &kDistanceCorrection}},
        {"a corrected distance of another group", true,
         [](Document& d) {
             SetReference(d);
             // The distance is added while group 3 is current, then group 0 is chosen again. The
             // distance commands and the removal of the correction must stay enabled, so the
             // condition has to look beyond the current group.
             d.CurrentGroup = 3;
             d.AddDistance({30, 30}, {90, 35}, false);
             // The lists of the plane count from 1, so this is the distance just added.
             d.Plane.DistanceList[1].CorrectionOn = 1;
             d.CurrentGroup = 0;
         },
         0, {&kImage, &kBase, &kDistances, &kDistanceCorrectionRemove}},
        {"an area", true,
         [](Document& d) {
             SetReference(d);
             d.AddSpace(Square(), true, "");
         },
         0, {&kImage, &kBase, &kSpaces}},
        {"an area and a cross line", true,
         [](Document& d) {
             SetReference(d);
             d.AddSpace(Square(), false, "");
             d.Cross.CrossLineSet = 1;
         },
         0, {&kImage, &kBase, &kSpaces, &kSpaceCorrection}},
        {"a corrected area of another group", true,
         [](Document& d) {
             SetReference(d);
             d.CurrentGroup = 5;
             d.AddSpace(Square(), true, "");
             // The counterpart for areas: the corrected area belongs to group 5 while group 1 is
             // current, and its correction must still be removable.
             d.Plane.SpaceList[1].CorrectionOn = 1;
             d.CurrentGroup = 1;
         },
         0, {&kImage, &kBase, &kSpaces, &kSpaceCorrectionRemove}},
        {"the other setting's reference", true,
         [](Document& d) {
             SetReference(d);
             d.Cross.OtherBaseState = 1;
         },
         0, {&kImage, &kBase, &kCrossLine}},
        {"a cross line alone", true,
         [](Document& d) {
             SetReference(d);
             d.Cross.CrossLineSet = 1;
         },
         0, {&kImage, &kBase}},
        {"two planes without reference", true,
         [](Document& d) {
             d.CurrentSetting = 4;
             d.CurrentPlane = 1;
         },
         0, {&kImage, &kTwoPlanesImage}},
        {"two planes", true, SetTwoPlanes, 0, {&kImage, &kTwoPlanesImage, &kBase, &kCrossLine, &kTwoPlanes}},
        {"two planes, adjusting the reference", true, SetTwoPlanes, 4,
         {&kImage, &kTwoPlanesImage, &kBase, &kCrossLine, &kTwoPlanes, &kLock}},
        {"one plane, adjusting the reference", true, SetReference, 4, {&kImage, &kBase}},
    };
    for (const EnablingCase& c : cases) {
        SCOPED_TRACE(c.state);
        // The cases rely on start() giving a document free of the previous case's state. The last
        // case, for example, sets no CurrentSetting and would otherwise inherit the 4 of the
        // two-plane cases.
        MainWindow& w = start();
        if (c.picture) w.LoadFile(makePicture(QStringLiteral("p.jpg"), 200, 150));
        c.setup(w.document());
        // The setups write straight into the document, which the window does not see happening.
        // Entering the mode comes last so that the enabling is judged on the finished state.
        w.setMode(Mode{c.mode});
        QSet<QString> expected;
        for (const QStringList* part : c.enabled)
            for (const QString& name : *part) expected.insert(name);
        // Goes through the names of all lists, not just the expected ones, so a command enabled
        // too early fails as well as one left disabled. With no picture the expected set is empty
        // and each name must be disabled.
        for (const QString& name : All())
            EXPECT_EQ(IsEnabled(w, name), expected.contains(name)) << name.toStdString();
    }
}

TEST_F(Enabling, WithoutAPictureTheFileCommandsViewSwitchesAndModeSwitchesStayUsable) {
    MainWindow& w = start();
    for (const char* name : {"openPicture", "quit", "showDistances", "showAreas", "showReference", "showValues",
                             "showAreaNames", "continuousMode", "polygonMode"})
        EXPECT_TRUE(w.action(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : {"continuousModeCheck", "polygonModeCheck", "openButton"})
        EXPECT_TRUE(w.toolPanel().findChild<QWidget*>(QLatin1String(name))->isEnabled()) << name;
}

// --- Guidance ------------------------------------------------------------------------------

struct GuidanceCase {
    uint8_t mode;
    int32_t step;
    // State of the polygon switch. It matters to modes 15 and 16, where the text speaks of a range
    // when it is on and of a rectangle's corner and diagonal when it is off.
    bool polygon;
    const char* text;
};

// Steps count from 0 while the text counts points from 1: mode 1 at step 2 asks for the third
// point. The hint for taking back a point usually appears from step 1 on, as there is nothing to
// take back before. Modes 22, 25 and 26 have no row because they keep the earlier text, which a
// separate test covers.
const GuidanceCase kGuidance[] = {
    {0, 0, false, ""},
    {0, 1, false, ""},
    {1, 0, false, "[基準矩形を設定する]　基準となる矩形をマウス㊧ボタンで指示[1点目]"},
    {1, 2, false, "[基準矩形を設定する]　基準となる矩形をマウス㊧ボタンで指示[3点目]。㊨ボタンで前点のやり直し"},
    {2, 0, false, "[基準矩形を設定する]　基準をマウス㊧ボタンで指示"},
    {3, 0, false, "[基準（６点入力）を設定する]　基準となる中心線（上）をマウス㊧ボタンで指示"},
    {3, 1, false, "[基準（６点入力）を設定する]　基準となる中心線（下）をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    {3, 2, false, "[基準（６点入力）を設定する]　基準となる左基準線（上）をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    {3, 3, false, "[基準（６点入力）を設定する]　基準となる左基準線（下）をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    {3, 4, false, "[基準（６点入力）を設定する]　基準となる右基準線（上）をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    {3, 5, false, "[基準（６点入力）を設定する]　基準となる右基準線（下）をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    {4, 0, false, "[基準矩形を調整する]　調整する基準矩形の頂点をマウス㊧ボタンで指示"},
    {4, 1, false,
     "[基準矩形を調整する]　調整後の基準矩形の頂点位置をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンで前点のやり直し"},
    {5, 0, false, "[計測基準Ｗを設定する]　計測基準Ｗとなる端点の位置をマウス㊧ボタンで指示"},
    {5, 1, false, "[計測基準Ｗを設定する]　計測基準Ｗとなるもう一方の端点の位置をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    {6, 0, false, "[計測基準Ｈを設定する]　計測基準Ｈとなる端点の位置をマウス㊧ボタンで指示"},
    {6, 1, false, "[計測基準Ｈを設定する]　計測基準Ｈとなるもう一方の端点の位置をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    {7, 0, false, "[計測基準ＷＨを調整する]　調整する計測基準ＷＨの端点をマウス㊧ボタンで指示"},
    {7, 1, false, "[計測基準ＷＨを調整する]　調整後の計測基準ＷＨの端点をマウス㊧ボタンで指示。㊨ボタンでやり直し"},
    {8, 0, false, "[計測基準を設定する]　計測基準となる矩形の頂点をマウス㊧ボタンで指示"},
    {8, 1, false, "[計測基準を設定する]　計測基準となる矩形の対角をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    {9, 0, false, "[計測基準を調整する]　調整する計測基準の端点をマウス㊧ボタンで指示"},
    {9, 1, false, "[計測基準を調整する]　調整後の計測基準の端点をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンでやり直し"},
    {10, 0, false, "[距離を求める・２点間の距離を求める]　求めたい距離の端点の位置をマウス㊧ボタンで指示"},
    {10, 1, false,
     "[距離を求める・２点間の距離を求める]　求めたい距離のもう一方の端点の位置をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンで１点目のやり直し"},
    {11, 0, false, "[距離を求める・削除する]　削除したい距離をマウス㊧ボタンで指示"},
    {11, 1, false, "[距離を求める・削除する]　削除したい距離をマウス㊧ボタンで指示"},
    {12, 0, false, "[距離を求める・２点間を調整する]　調整する距離の端点をマウス㊧ボタンで指示"},
    {12, 1, false, "[距離を求める・２点間を調整する]　調整後の距離の端点をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンでやり直し"},
    {13, 0, false, "[距離を求める・遠近補正する]　遠近補正する距離をマウス㊧ボタンで指示"},
    {13, 1, false, "[距離を求める・遠近補正する]　遠近補正する距離の側面投影位置をマウス㊧ボタンで指示。㊨ボタンでやり直し"},
    {14, 0, false, "[距離を求める・遠近補正を解除する]　遠近補正を解除する距離をマウス㊧ボタンで指示"},
    {14, 1, false, "[距離を求める・遠近補正を解除する]　遠近補正を解除する距離をマウス㊧ボタンで指示"},
    {15, 0, true, "[面積を求める・加算]　求めたい面積の範囲をマウス㊧ボタンで指示"},
    {15, 2, true, "[面積を求める・加算]　求めたい面積の範囲をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンで前点のやり直し"},
    {15, 0, false, "[面積を求める・加算]　求めたい面積矩形の頂点をマウス㊧ボタンで指示"},
    {15, 1, false, "[面積を求める・加算]　求めたい面積矩形の対角をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    {16, 0, true, "[面積を求める・減算]　求めたい面積の範囲をマウス㊧ボタンで指示"},
    {16, 3, true, "[面積を求める・減算]　求めたい面積の範囲をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンで前点のやり直し"},
    {16, 0, false, "[面積を求める・減算]　求めたい面積矩形の頂点をマウス㊧ボタンで指示"},
    {16, 1, false, "[面積を求める・減算]　求めたい面積矩形の対角をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
    {17, 0, false, "[面積を求める・範囲を削除する]　削除したい面積の範囲をマウス㊧ボタンで指示"},
    {17, 1, false, "[面積を求める・範囲を削除する]　削除したい面積の範囲をマウス㊧ボタンで指示"},
    {18, 0, false, "[面積を求める・範囲を調整する]　調整する面積形状の頂点をマウス㊧ボタンで指示"},
    {18, 1, false,
     "[面積を求める・範囲を調整する]　調整後の面積形状の頂点位置をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンでやり直し"},
    {19, 0, false, "[面積を求める・傾斜設定]　傾斜設定する面積をマウス㊧ボタンで指示"},
    {19, 1, false, "[面積を求める・傾斜設定]　傾斜設定する面積をマウス㊧ボタンで指示"},
    {20, 0, false, "[面積を求める・遠近補正する]　遠近補正する面積をマウス㊧ボタンで指示"},
    {20, 1, false, "[面積を求める・遠近補正する]　遠近補正する面積の側面投影位置をマウス㊧ボタンで指示。㊨ボタンでやり直し"},
    {21, 0, false, "[面積を求める・遠近補正を解除する]　遠近補正を解除する面積をマウス㊧ボタンで指示"},
    {21, 1, false, "[面積を求める・遠近補正を解除する]　遠近補正を解除する面積をマウス㊧ボタンで指示"},
    {23, 0, false, "[基準矩形の交線]　設定１と設定２の基準矩形の交線を㊧ボタンで指示。㊨ボタンでキャンセル"},
    {23, 1, false, "[基準矩形の交線]　設定１と設定２の基準矩形の交線を㊧ボタンで指示。㊨ボタンでキャンセル"},
    {24, 0, false, "[画像範囲]　必要とする画像の範囲をマウス㊧ボタンで指示"},
    {24, 1, false, "[画像範囲]　必要とする画像の範囲をマウス㊧ボタンで指示。㊨ボタンで１点目のやり直し"},
};

TEST_F(Enabling, GuidanceOfEveryModeAndStepInTheThirdPanel) {
    MainWindow& w = start();
    QLabel* panel = w.statusBarPanels().panel(2);
    for (const GuidanceCase& c : kGuidance) {
        // The mode is cast to int because a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " step " << c.step << " polygon " << c.polygon);
        w.action(QStringLiteral("polygonMode"))->setChecked(c.polygon);
        w.setMode(Mode{c.mode});
        // The step is written after setMode, so whatever setMode does to it cannot replace the
        // case's value. Writing the field does not refresh the panel, hence the explicit
        // showGuidance.
        w.document().OperationStep = c.step;
        w.showGuidance();
        // The text of the mode whole; while a point is awaited the keys that place it follow.
        const std::string keys = c.mode == 0 ? "" : "　（矢印キーで移動・Spaceで決定）";
        EXPECT_EQ(panel->text().toStdString(), c.text + keys);
    }
}

TEST_F(Enabling, RenamingAndTheZoomModesLeaveTheGuidanceOfThePreviousMode) {
    MainWindow& w = start();
    QLabel* panel = w.statusBarPanels().panel(2);
    for (uint8_t keeps : {22, 25, 26}) {
        SCOPED_TRACE(int(keeps));
        // Each round starts again from a mode that has a text. An empty panel that stayed empty
        // would prove nothing, which is why the text is asserted to be non-empty.
        w.setMode(Mode::SpaceDelete);
        const QString before = panel->text();
        ASSERT_FALSE(before.isEmpty());
        w.setMode(Mode{keeps});
        EXPECT_EQ(panel->text(), before);
        // Even an explicit refresh at another step must leave the old text in place, not just the
        // change of mode.
        w.document().OperationStep = 1;
        w.showGuidance();
        EXPECT_EQ(panel->text(), before);
    }
}

TEST_F(Enabling, UnitLabelFollowsTheMode) {
    MainWindow& w = start();
    QLabel* label = w.headerBar().unitPriceLabel();
    // Covers modes 0 to 26 without a gap. Lengths get "/m" in modes 10 to 14, areas "/㎡" in 15 to
    // 18, 20 and 21. Mode 19, the slant of an area, lies within that range but shows no unit.
    for (uint8_t mode = 0; mode <= 26; ++mode) {
        w.setMode(Mode{mode});
        const char* expected = (mode >= 10 && mode <= 14)                              ? "/m"
                               : ((mode >= 15 && mode <= 18) || mode == 20 || mode == 21) ? "/㎡"
                                                                                           : "";
        EXPECT_EQ(label->text().toStdString(), expected) << int(mode);
    }
}

}  // namespace
}  // namespace vmd
