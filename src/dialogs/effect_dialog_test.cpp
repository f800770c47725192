/*
 * Checks EffectDialog from outside through its accessors: the texts and ranges it starts with, the
 * trip of settings into the controls and back, the number boxes beside the track bars, the result
 * of each way to close it, and its position over the owner. The tests create their own dialogs, so
 * they share no state. Those that depend on a real window wait until it is exposed before they
 * send keys or compare positions.
 */
#include "dialogs/effect_dialog.h"
#include "testsupport/when_shown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vmd {
namespace {

// Covers the state straight after construction, before any settings are loaded.
TEST(EffectDialog, CaptionControlsAndTheirTexts) {
    EffectDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("画像処理"));
    QStringList labels;
    // The dialog has no accessors for its captions, so they are collected from the child widgets
    // and looked up by text; their order doesn't matter.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    for (const char* text : {"ノイズ除去[0～255]", "シャープネス[0～100]", "彩度[-100～+1000]", "明るさ[-255～+255]"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    QStringList groups;
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) groups << group->title();
    EXPECT_TRUE(groups.contains(QStringLiteral("回転")));
    EXPECT_TRUE(groups.contains(QStringLiteral("RGB反転")));
    QStringList rotations;
    // The loop reads the buttons by id, so this also fixes which id belongs to which turn.
    for (int i = 0; i < 3; ++i) rotations << dialog.rotationChoice()->button(i)->text();
    EXPECT_EQ(rotations, QStringList({"0", "+90", "-90"}));
    EXPECT_EQ(dialog.invertRedCheck()->text(), QStringLiteral("Red"));
    EXPECT_EQ(dialog.invertGreenCheck()->text(), QStringLiteral("Green"));
    EXPECT_EQ(dialog.invertBlueCheck()->text(), QStringLiteral("Blue"));
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.previewButton()->text(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
    EXPECT_EQ(dialog.abortButton()->text(), QStringLiteral("中止"));

    const struct {
        QSlider* bar;
        const char* name;
        int min, max;
    } bars[] = {
        {dialog.noiseSlider(), "TrackBar_Noise", 0, 255},
        {dialog.sharpnessSlider(), "TrackBar_Sharp", 0, 100},
        {dialog.chromaSlider(), "TrackBar_Chroma", -100, 1000},
        {dialog.levelSlider(), "TrackBar_RGBLevel", -255, 255},
    };
    // Checking the object names matters beyond the look of the form, because valueBox derives the
    // box's name from them.
    for (const auto& b : bars) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.bar->objectName(), QLatin1String(b.name));
        EXPECT_EQ(b.bar->minimum(), b.min);
        EXPECT_EQ(b.bar->maximum(), b.max);
        // The lines below use the pointer, so a missing box must end the test here.
        ASSERT_NE(dialog.valueBox(b.bar), nullptr);
        EXPECT_TRUE(dialog.valueBox(b.bar)->isReadOnly());
        EXPECT_EQ(dialog.valueBox(b.bar)->text(), QStringLiteral("0"));
    }
}

// Each case gives the settings put in and those expected back. Values within the ranges return
// unchanged; in the last case Noise 300 comes back as 255, Sharp -4 as 0, Rotate 7 as 0 and
// RevBlue 9 as 1.
TEST(EffectDialog, ControlsShowTheSettingsAndGiveThemBack) {
    const struct {
        TEffectSettings in, out;
    } cases[] = {
        {{}, {}},
        {{.Rotate = 1, .Noise = 255, .Sharp = 100, .Chroma = 1000, .RGBLevel = 255, .RevRed = 1, .RevGreen = 1, .RevBlue = 1},
         {.Rotate = 1, .Noise = 255, .Sharp = 100, .Chroma = 1000, .RGBLevel = 255, .RevRed = 1, .RevGreen = 1, .RevBlue = 1}},
        {{.Rotate = 2, .Chroma = -100, .RGBLevel = -255, .RevGreen = 1},
         {.Rotate = 2, .Chroma = -100, .RGBLevel = -255, .RevGreen = 1}},
        // held to the ranges of the controls
        {{.Rotate = 7, .Noise = 300, .Sharp = -4, .Chroma = 5000, .RGBLevel = -999, .RevBlue = 9},
         {.Rotate = 0, .Noise = 255, .Sharp = 0, .Chroma = 1000, .RGBLevel = -255, .RevBlue = 1}},
    };
    for (const auto& c : cases) {
        // A new dialog for each case keeps values of the previous one from hiding a control that
        // was not set.
        EffectDialog dialog;
        dialog.setSettings(c.in);
        EXPECT_EQ(dialog.settings(), c.out);
        // These two track bars have ranges that go below zero, so the boxes are also checked with
        // a minus sign.
        EXPECT_EQ(dialog.valueBox(dialog.chromaSlider())->text(), QString::number(c.out.Chroma));
        EXPECT_EQ(dialog.valueBox(dialog.levelSlider())->text(), QString::number(c.out.RGBLevel));
    }
}

// Every move of a track bar, by key or by code, shows up in its box at once.
TEST(EffectDialog, ValueBoxesFollowTheirTrackBars) {
    EffectDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSlider* noise = dialog.noiseSlider();
    noise->setFocus();
    // End jumps to the maximum, 255, and Left then goes back by a single step of 1 to 254.
    QTest::keyClick(noise, Qt::Key_End);
    EXPECT_EQ(dialog.valueBox(noise)->text(), QStringLiteral("255"));
    QTest::keyClick(noise, Qt::Key_Left);
    EXPECT_EQ(dialog.valueBox(noise)->text(), QStringLiteral("254"));
    QSlider* level = dialog.levelSlider();
    level->setFocus();
    // Home jumps to the minimum, which is -255 for this track bar.
    QTest::keyClick(level, Qt::Key_Home);
    EXPECT_EQ(dialog.valueBox(level)->text(), QStringLiteral("-255"));
    // A value set by code raises the same valueChanged signal as a key, so the box follows without
    // the user.
    dialog.sharpnessSlider()->setValue(42);
    EXPECT_EQ(dialog.valueBox(dialog.sharpnessSlider())->text(), QStringLiteral("42"));
    // This track bar was never moved; its box would differ from 0 if a signal reached the wrong
    // partner.
    EXPECT_EQ(dialog.valueBox(dialog.chromaSlider())->text(), QStringLiteral("0"));
}

// Each case pairs an action on the open dialog with the value exec() must return. Esc and the
// close box never reach the abort button's handler, yet must give the same result, which holds
// because Abort equals QDialog::Rejected.
TEST(EffectDialog, EachWayOutHasItsResult) {
    const struct {
        const char* how;
        std::function<void(EffectDialog&)> act;
        int result;
    } cases[] = {
        {"OK", [](EffectDialog& d) { QTest::mouseClick(d.okButton(), Qt::LeftButton); }, EffectDialog::Ok},
        {"Enter", [](EffectDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, EffectDialog::Ok},
        {"preview", [](EffectDialog& d) { QTest::mouseClick(d.previewButton(), Qt::LeftButton); }, EffectDialog::Preview},
        {"abort", [](EffectDialog& d) { QTest::mouseClick(d.abortButton(), Qt::LeftButton); }, EffectDialog::Abort},
        {"Esc", [](EffectDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, EffectDialog::Abort},
        {"close box", [](EffectDialog& d) { d.close(); }, EffectDialog::Abort},
    };
    for (const auto& c : cases) {
        EffectDialog dialog;
        // The action has to be arranged first, since exec() doesn't return until the dialog
        // closes.
        WhenShown<EffectDialog>(c.act);
        EXPECT_EQ(dialog.exec(), c.result) << c.how;
    }
}

TEST(EffectDialog, ShowsAtTheTopLeftCornerOfItsWindow) {
    QWidget owner;
    // The owner is placed away from the screen's origin, so a dialog that was simply left at 0, 0
    // would not match.
    owner.setGeometry(140, 90, 600, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    EffectDialog dialog(&owner);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Both sides are frame positions, so the title bar and border don't enter into the comparison.
    EXPECT_EQ(dialog.frameGeometry().topLeft(), owner.frameGeometry().topLeft());
}

}  // namespace
}  // namespace vmd
