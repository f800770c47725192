/*
 * Lets the user pick one of the scanners found. The constructor builds and places the dialog with
 * an empty list; the search waits for the first showing and fills the list under a wait cursor. OK
 * accepts only with a device chosen and otherwise shows a message and stays open.
 */
#include "dialogs/scan_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "dialogs/button_row.h"
#include "geometry/error_trail.h"
#include "imaging/scanner_device.h"

namespace vmd {

namespace {

constexpr int kOffset = 20;  // from the top-left corner of the window below
constexpr int kListWidth = 320;

}  // namespace

ScanDialog::ScanDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("scanDialog"));
    setWindowTitle(QStringLiteral("スキャンデバイスの選択＆読込実行"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    devices_ = new QComboBox(this);  // a drop-down list: nothing can be typed into it
    devices_->setObjectName(QStringLiteral("deviceCombo"));
    devices_->setMinimumWidth(kListWidth);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    connect(ok_, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);  // Esc ends the same way

    QHBoxLayout* buttons = ButtonRow({ok_, cancel_});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(devices_);
    layout->addLayout(buttons);
    // The size follows the contents, so the dialog can widen for longer device names and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setUp();
}

void ScanDialog::setUp() {
    // Measured from the top-level window with its frame, even if the parent is a widget inside it.
    // Without a parent the position is left to the system.
    if (QWidget* owner = parentWidget()) move(owner->window()->frameGeometry().topLeft() + QPoint(kOffset, kOffset));
}

void ScanDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!filled_) {
        // Later showings keep the list and the choice made in it.
        filled_ = true;
        onActivated();
    }
}

void ScanDialog::onActivated() {
    ErrorFrame frame("FDScan.FormActivate");
    ScannerList list;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on every way out of the block, an exception included.
        const auto normal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        list = ListScanners();
    }
    devices_->clear();
    devices_->addItems(list.names);
    // indexOf gives -1 when the default is not in the list; then nothing is chosen and OK asks for
    // a device.
    devices_->setCurrentIndex(static_cast<int>(list.names.indexOf(list.defaultName)));
}

void ScanDialog::okClicked() {
    ErrorFrame frame("FDScan.BitBtn1Click");
    if (devices_->currentIndex() >= 0) return accept();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Vermada"),
                    QStringLiteral("スキャンデバイスが選択されていません."), QMessageBox::Ok, this);
    box.move(frameGeometry().topLeft() + QPoint(kOffset, kOffset));
    box.exec();
}

}  // namespace vmd
