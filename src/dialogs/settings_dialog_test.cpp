/*
 * Checks the settings dialog at three depths: the number conversion called directly, a dialog
 * object built and inspected without being shown, and a modal run operated by simulated clicks. A
 * modal call blocks its caller, so the WhenShown handler is registered before the call and ends
 * the dialog from inside. Expected values lean on the defaults returned by Settings(). The error
 * trail is reached through one shared instance, so the tests that provoke a conversion error clear
 * it before and after.
 */
#include "dialogs/settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "testsupport/when_shown.h"

namespace vmd {
namespace {

// On the box's indicator: the middle of a stretched check box may lie beyond its text.
void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2)); }

// Returns a fresh record by value, so no test sees another's changes. The expectations below count
// on its defaults: pan window size 300, PanWindow and PD25 off, the other three flags on.
AppSettings Settings() { return AppSettings::Defaults("/opt/vmd", "/home/user"); }

// Written out by hand instead of being read from the dialog, so a panel that is renamed or dropped
// there fails the lookup.
const char* const kPanelNames[] = {
    "Panel_Color_Base",      "Panel_Color_CrossLine",  "Panel_Color_BaseLine", "Panel_Color_BaseUnit",
    "Panel_Color_Distance",  "Panel_Color_SpaceAdd",   "Panel_Color_SpaceSub", "Panel_Color_Base2",
    "Panel_Color_CrossLine2", "Panel_Color_BaseLine2", "Panel_Color_BaseUnit2", "Panel_Color_Distance2",
    "Panel_Color_SpaceAdd2", "Panel_Color_SpaceSub2"};

// Covers the three field ranges with input below, inside and above them. Text without a number
// reads as 0 and is then clamped, so "abc" gives 8 in the range 8 to 20, while "3日" gives 3
// because the text after the digits is passed over.
TEST(ClampedSetting, TruncatesThenClampsToTheFieldRange) {
    struct Case {
        std::string text;
        int32_t minimum, maximum, stored;
    } cases[] = {
        {"1000", 100, 500, 500}, {"50", 100, 500, 100},   {"300", 100, 500, 300}, {"", 100, 500, 100},
        {"12.9", 8, 20, 12},     {"", 8, 20, 8},          {"abc", 8, 20, 8},      {"20.99", 8, 20, 20},
        {"200", 0, 100, 100},    {"-5", 0, 100, 0},       {"", 0, 100, 0},        {"-0.7", 0, 100, 0},
        {"3日", 0, 100, 3},      {"99999999999999999999999", 100, 500, 500},
        // digits past the range of a double read as infinity
        {std::string(400, '9'), 8, 20, 20},
    };
    for (const Case& c : cases) {
        // Cut to 30 bytes so that the entry of 400 digits does not flood a failure message.
        SCOPED_TRACE(c.text.substr(0, 30));
        EXPECT_EQ(ClampedSetting(c.text, c.minimum, c.maximum), c.stored);
    }
}

TEST(ClampedSetting, MalformedNumberIsAConversionError) {
    ErrorTrail::instance().clearForTest();
    EXPECT_THROW(ClampedSetting("1-2", 8, 20), ConversionError);
    // The exact count only holds because the trail was emptied first. The innermost frame comes
    // first, as names are added while the exception travels outwards.
    ASSERT_EQ(ErrorTrail::instance().lines().size(), 2u);
    EXPECT_EQ(ErrorTrail::instance().lines()[0], "StrToVal");
    EXPECT_EQ(ErrorTrail::instance().lines()[1], "ClampedSetting");
    ErrorTrail::instance().clearForTest();
}

TEST(SettingsDialog, CaptionsGroupsAndHints) {
    AppSettings s = Settings();
    SettingsDialog dialog(s);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("環境設定"));
    // A lower bound only, since the size hint depends on the font and may exceed the minimum.
    EXPECT_GE(dialog.width(), 416);
    EXPECT_GE(dialog.height(), 304);
    EXPECT_EQ(dialog.panWindowCheck()->text(), QStringLiteral("PanWindow"));
    EXPECT_EQ(dialog.shortcutButtonsCheck()->text(), QStringLiteral("ショートカットボタン"));
    EXPECT_EQ(dialog.adjustDrawCheck()->text(), QStringLiteral("調整中の描画"));
    EXPECT_EQ(dialog.laserMeterCheck()->text(), QStringLiteral("ＰＤ２５データ読込"));
    EXPECT_EQ(dialog.laserMeterCheck()->toolTip(),
              QStringLiteral("ＨＩＬＴＩのレーザー計測器をお持ちでない方はチェックを入れないで下さい"));
    EXPECT_EQ(dialog.areaNameInputCheck()->text(), QStringLiteral("面積エリア名称入力"));
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.okButton()->isDefault());
    EXPECT_EQ(dialog.abortButton()->text(), QStringLiteral("中止"));

    // These texts have no accessor, so they are gathered from the whole widget tree; the search is
    // recursive and also finds labels inside the groups and the colour grid. Only presence is
    // checked, not position or number.
    QStringList labels, groups;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) groups << group->title();
    for (const char* text : {"ﾋﾟｸｾﾙ", "(8～20)", "日後", "（↑通常はチェック無し）", "色設定", "色設定２", "基準矩形",
                             "交線", "基準WH", "計測基準", "距離計測", "面積加算", "面積減算", "↑基準６点入力時有効"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(groups.contains(QStringLiteral("フォントサイズ")));
    EXPECT_TRUE(groups.contains(QStringLiteral("作業ファイル削除")));
    for (const char* name : kPanelNames) {
        ColorPanel* panel = dialog.colorPanel(QString::fromUtf8(name));
        // Must stop the test on failure, because the next line uses the pointer.
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->toolTip(), QStringLiteral("色設定"));
    }
}

TEST(SettingsDialog, ControlsShowTheCurrentSettings) {
    AppSettings s = Settings();
    s.PanWindowFlag = true;
    s.PanWindowPixels = 250;
    s.DrawTextSize = 14;
    s.DeleteTempLimit = 7;
    s.ShortCutButtonFlag = false;
    s.PD25Flag = true;
    s.ColorDistance = 0x00336699;  // 0x00BBGGRR
    SettingsDialog dialog(s);
    EXPECT_TRUE(dialog.panWindowCheck()->isChecked());
    EXPECT_EQ(dialog.panWindowSizeEdit()->text(), QStringLiteral("250"));
    EXPECT_EQ(dialog.textSizeEdit()->text(), QStringLiteral("14"));
    EXPECT_EQ(dialog.deleteTempLimitEdit()->text(), QStringLiteral("7"));
    EXPECT_FALSE(dialog.shortcutButtonsCheck()->isChecked());
    // This flag and the area name flag are not set above. Their default is on, while the
    // constructor creates the boxes unchecked, so a pass shows that the load took place.
    EXPECT_TRUE(dialog.adjustDrawCheck()->isChecked());
    EXPECT_TRUE(dialog.laserMeterCheck()->isChecked());
    EXPECT_TRUE(dialog.areaNameInputCheck()->isChecked());
    const ColorPanel* panel = dialog.colorPanel(QStringLiteral("Panel_Color_Distance"));
    // Low byte first: 0x00336699 is red 0x99, green 0x66, blue 0x33.
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(dialog.colorPanel(QStringLiteral("Panel_Color_CrossLine"))->palette().color(QPalette::Window),
              QColor(255, 0, 0));
}

TEST(ShowPropertyDialog, OkStoresEveryControlAbortStoresNothing) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "中止");
        // Made anew in each pass, because the OK pass changes the record.
        AppSettings s = Settings();
        WhenShown<SettingsDialog>([ok](SettingsDialog& d) {
            d.panWindowSizeEdit()->setText(QStringLiteral("1000"));
            d.textSizeEdit()->setText(QStringLiteral("12.9"));
            d.deleteTempLimitEdit()->setText(QStringLiteral("-5"));
            // A click toggles, so after OK each flag is the opposite of its default. That is why
            // flags that start off are compared with ok and flags that start on with !ok.
            ClickBox(d.panWindowCheck());
            ClickBox(d.shortcutButtonsCheck());
            ClickBox(d.adjustDrawCheck());
            ClickBox(d.laserMeterCheck());
            ClickBox(d.areaNameInputCheck());
            d.colorPanel(QStringLiteral("Panel_Color_SpaceAdd2"))->setColorValue(0x0000FF00);
            QTest::mouseClick(ok ? d.okButton() : d.abortButton(), Qt::LeftButton);
        });
        EXPECT_EQ(ShowPropertyDialog(nullptr, s), ok);
        // 1000 is clamped to the maximum of 500; without OK the default 300 stays.
        EXPECT_EQ(s.PanWindowPixels, ok ? 500 : 300);
        // The same in both passes: OK cuts 12.9 to 12, and 12 is also the default. Likewise the
        // limit below, where -5 is clamped to the default of 0.
        EXPECT_EQ(s.DrawTextSize, 12);
        EXPECT_EQ(s.DeleteTempLimit, 0);
        EXPECT_EQ(s.PanWindowFlag, ok);
        EXPECT_EQ(s.ShortCutButtonFlag, !ok);
        EXPECT_EQ(s.AdjustDrawFlag, !ok);
        EXPECT_EQ(s.PD25Flag, ok);
        EXPECT_EQ(s.SpaceNameInputFlag, !ok);
        // 8421504 is 0x00808080, the default that stays when nothing is stored.
        EXPECT_EQ(s.ColorSpaceAdd2, ok ? 0x0000FF00 : 8421504);
        // The first-column field of the same row must keep its default, which shows that the two
        // panels are bound to separate fields.
        EXPECT_EQ(s.ColorSpaceAdd, 16711680);
    }
}

// The panel click goes through the real colour dialog; only OK of the settings dialog
// makes the choice a setting.
TEST(ShowPropertyDialog, ColourChosenThenAbortKeepsTheOldColour) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "中止");
        AppSettings s = Settings();
        WhenShown<SettingsDialog>([ok](SettingsDialog& d) {
            ColorPanel* panel = d.colorPanel(QStringLiteral("Panel_Color_Base"));
            // Registered inside the outer handler and before the click, because the click does not
            // return until the colour dialog has closed.
            WhenShown<QColorDialog>([](QColorDialog& c) {
                // The default of ColorBase is 0, so the colour dialog must open preset to black.
                EXPECT_EQ(c.currentColor(), QColor(0, 0, 0));
                c.setCurrentColor(QColor(0x12, 0x34, 0x56));
                c.accept();
            });
            // The point lies within the fixed 48 by 18 panel, so the release counts as a click.
            QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
            // Red 0x12 goes to the low byte and blue 0x56 to the third. The panel holds the choice
            // already, before either button of the settings dialog is pressed.
            EXPECT_EQ(panel->colorValue(), 0x00563412);
            QTest::mouseClick(ok ? d.okButton() : d.abortButton(), Qt::LeftButton);
        });
        ShowPropertyDialog(nullptr, s);
        EXPECT_EQ(s.ColorBase, ok ? 0x00563412 : 0);
    }
}

TEST(ShowPropertyDialog, ColourDialogCancelledLeavesThePanel) {
    AppSettings s = Settings();
    WhenShown<SettingsDialog>([](SettingsDialog& d) {
        ColorPanel* panel = d.colorPanel(QStringLiteral("Panel_Color_SpaceSub"));
        WhenShown<QColorDialog>([](QColorDialog& c) {
            // A colour is picked before the reject, so the test would notice if the picked colour
            // were used despite the cancel.
            c.setCurrentColor(QColor(0, 255, 0));
            c.reject();
        });
        QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(panel->colorValue(), 255);
        // Ends with OK on purpose: the panel's value is stored, and it must still be the old 255.
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(ShowPropertyDialog(nullptr, s));
    EXPECT_EQ(s.ColorSpaceSub, 255);
}

// A colour value that is no plain RGB (carried over from an old settings file) survives
// an OK when its panel was not touched.
TEST(SettingsDialog, UntouchedColourValueIsStoredUnchanged) {
    AppSettings s = Settings();
    // Negative as a signed integer, with a high byte that the background colour cannot carry.
    // Storing from the displayed colour would give 0x0000000F.
    s.ColorBaseUnit2 = static_cast<int32_t>(0x8000000F);
    SettingsDialog dialog(s);
    // Called directly, without showing the dialog; accept() sets the result even so.
    dialog.okClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.ColorBaseUnit2, static_cast<int32_t>(0x8000000F));
}

TEST(SettingsDialog, MalformedNumberStoresNothingAndKeepsTheDialog) {
    ErrorTrail::instance().clearForTest();
    AppSettings s = Settings();
    SettingsDialog dialog(s);
    dialog.panWindowSizeEdit()->setText(QStringLiteral("400"));
    // This field is converted last, so the valid 400 has been converted by the time the error is
    // thrown and must still not be stored.
    dialog.deleteTempLimitEdit()->setText(QStringLiteral("5-3"));
    dialog.laserMeterCheck()->setChecked(true);
    EXPECT_THROW(dialog.okClicked(), ConversionError);
    // The exception leaves okClicked before accept() is reached.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.PanWindowPixels, 300);
    EXPECT_FALSE(s.PD25Flag);
    ASSERT_FALSE(ErrorTrail::instance().lines().empty());
    // The outermost frame is the last to be added.
    EXPECT_EQ(ErrorTrail::instance().lines().back(), "BitBtn_OkClick");
    ErrorTrail::instance().clearForTest();
}

TEST(ShowPropertyDialog, PlacedAtTheParentsTopLeftCorner) {
    QWidget parent;
    // Away from the screen origin, so that a dialog left at 0,0 would not pass.
    parent.setGeometry(120, 90, 600, 400);
    parent.show();
    // The window frame is known only once the window system has shown the window, and the
    // comparison below includes the frame.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    AppSettings s = Settings();
    QPoint seen;
    WhenShown<SettingsDialog>([&seen](SettingsDialog& d) {
        // For a window, pos() includes the frame, so it compares directly with the corner of the
        // parent's frameGeometry().
        seen = d.pos();
        d.reject();
    });
    EXPECT_FALSE(ShowPropertyDialog(&parent, s));
    EXPECT_EQ(seen, parent.frameGeometry().topLeft());
}

}  // namespace
}  // namespace vmd
