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

TEST(ScanDialog, CaptionControlsAndTheirTexts) {
    ScanDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("スキャンデバイスの選択＆読込実行"));
    EXPECT_EQ(dialog.deviceCombo()->objectName(), QStringLiteral("deviceCombo"));
    EXPECT_FALSE(dialog.deviceCombo()->isEditable());
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
}

// Shown, the dialog lists the devices with the default chosen; OK closes it.
TEST(ScanDialog, ListsTheDevicesWithTheDefaultChosen) {
    TestScanners config;
    ScanDialog dialog;
    QStringList listed;
    QString chosen;
    WhenShown<ScanDialog>([&](ScanDialog& d) {
        for (int i = 0; i < d.deviceCombo()->count(); ++i) listed << d.deviceCombo()->itemText(i);
        chosen = d.deviceCombo()->currentText();
        d.okButton()->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(listed, QStringList({"test:0", "test:1"}));
    EXPECT_EQ(chosen, QStringLiteral("test:0"));
}

// Without devices OK only says so and keeps the dialog open; ｷｬﾝｾﾙ leaves it. The
// dialog sits 20 pixels in from the main window's corner, the information 20 pixels in
// from the dialog's.
TEST(ScanDialog, WithoutDevicesOnlyCancelLeaves) {
    TestScanners config({}, false);
    QMainWindow owner;
    owner.setGeometry(100, 80, 600, 400);
    owner.show();
    ScanDialog dialog(&owner);
    QString information;
    QPoint informationAt, dialogAt;
    bool openAfterOk = false;
    WhenShown<ScanDialog>([&](ScanDialog& d) {
        EXPECT_EQ(d.deviceCombo()->count(), 0);
        dialogAt = d.frameGeometry().topLeft();
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            information = box.text();
            informationAt = box.pos();
            box.button(QMessageBox::Ok)->click();
        });
        d.okButton()->click();  // returns when the information is closed
        openAfterOk = d.isVisible();
        d.cancelButton()->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(information, QStringLiteral("スキャンデバイスが選択されていません."));
    EXPECT_EQ(dialogAt, owner.frameGeometry().topLeft() + QPoint(20, 20));
    EXPECT_EQ(informationAt, dialogAt + QPoint(20, 20));
}

}  // namespace
}  // namespace vmd
