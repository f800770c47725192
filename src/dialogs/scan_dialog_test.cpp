#include "dialogs/scan_dialog.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "geometry/error_trail.h"
#include "testsupport/test_scanners.h"
#include "testsupport/when_shown.h"

namespace vmd {
namespace {

TEST(TFDScan, CaptionControlsAndTheirTexts) {
    TFDScan dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("スキャンデバイスの選択＆読込実行"));
    EXPECT_EQ(dialog.ComboBox_DsName()->objectName(), QStringLiteral("ComboBox_DsName"));
    EXPECT_FALSE(dialog.ComboBox_DsName()->isEditable());
    EXPECT_EQ(dialog.BitBtn_Ok()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.BitBtn_Cancel()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
}

// Shown, the dialog lists the devices with the default chosen; OK closes it.
TEST(TFDScan, ListsTheDevicesWithTheDefaultChosen) {
    TestScanners config;
    TFDScan dialog;
    QStringList listed;
    QString chosen;
    WhenShown<TFDScan>([&](TFDScan& d) {
        for (int i = 0; i < d.ComboBox_DsName()->count(); ++i) listed << d.ComboBox_DsName()->itemText(i);
        chosen = d.ComboBox_DsName()->currentText();
        d.BitBtn_Ok()->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(listed, QStringList({"test:0", "test:1"}));
    EXPECT_EQ(chosen, QStringLiteral("test:0"));
}

// Without devices OK only says so and keeps the dialog open; ｷｬﾝｾﾙ leaves it. The
// dialog sits 20 pixels in from the main window's corner, the information 20 pixels in
// from the dialog's.
TEST(TFDScan, WithoutDevicesOnlyCancelLeaves) {
    TestScanners config({}, false);
    QMainWindow owner;
    owner.setGeometry(100, 80, 600, 400);
    owner.show();
    TFDScan dialog(&owner);
    QString information;
    QPoint informationAt, dialogAt;
    bool openAfterOk = false;
    WhenShown<TFDScan>([&](TFDScan& d) {
        EXPECT_EQ(d.ComboBox_DsName()->count(), 0);
        dialogAt = d.frameGeometry().topLeft();
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            information = box.text();
            informationAt = box.pos();
            box.button(QMessageBox::Ok)->click();
        });
        d.BitBtn_Ok()->click();  // returns when the information is closed
        openAfterOk = d.isVisible();
        d.BitBtn_Cancel()->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(information, QStringLiteral("スキャンデバイスが選択されていません."));
    EXPECT_EQ(dialogAt, owner.frameGeometry().topLeft() + QPoint(20, 20));
    EXPECT_EQ(informationAt, dialogAt + QPoint(20, 20));
}

}  // namespace
}  // namespace vmd
