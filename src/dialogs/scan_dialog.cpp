#include "dialogs/scan_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "geometry/error_trail.h"
#include "imaging/scanner_device.h"

namespace vmd {

namespace {

constexpr int kOffset = 20;  // from the top-left corner of the window below
constexpr int kListWidth = 320;

}  // namespace

TFDScan::TFDScan(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FDScan"));
    setWindowTitle(QStringLiteral("スキャンデバイスの選択＆読込実行"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    devices_ = new QComboBox(this);  // a drop-down list: nothing can be typed into it
    devices_->setObjectName(QStringLiteral("ComboBox_DsName"));
    devices_->setMinimumWidth(kListWidth);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("BitBtn_Ok"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel_->setObjectName(QStringLiteral("BitBtn_Cancel"));
    connect(ok_, &QPushButton::clicked, this, [this] { BitBtn_OkClick(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);  // Esc ends the same way

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(devices_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();
}

void TFDScan::FormCreate() {
    if (QWidget* owner = parentWidget()) move(owner->window()->frameGeometry().topLeft() + QPoint(kOffset, kOffset));
}

void TFDScan::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!filled_) {
        filled_ = true;
        FormActivate();
    }
}

void TFDScan::FormActivate() {
    ErrorFrame frame("FDScan.FormActivate");
    ScannerList list;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto normal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        list = ListScanners();
    }
    devices_->clear();
    devices_->addItems(list.names);
    devices_->setCurrentIndex(static_cast<int>(list.names.indexOf(list.defaultName)));
}

void TFDScan::BitBtn_OkClick() {
    ErrorFrame frame("FDScan.BitBtn1Click");
    if (devices_->currentIndex() >= 0) return accept();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Vermada"),
                    QStringLiteral("スキャンデバイスが選択されていません."), QMessageBox::Ok, this);
    box.move(frameGeometry().topLeft() + QPoint(kOffset, kOffset));
    box.exec();
}

}  // namespace vmd
